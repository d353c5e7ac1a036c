// The history as a spreadsheet reads it.
#include "history/csv.h"
#include "history/history_store.h"

#include "history_fixture.h"

#include <sstream>

namespace {

TEST(CsvField, QuotesWhatWouldBreakTheRow) {
    // A comma, a quote, a line feed, a carriage return or a space at either end puts the field in
    // quotes, and a quote inside is doubled. A space in the middle, as in the date, needs none.
    const std::pair<const char*, const char*> cases[] = {
        {"deck", "deck"},
        {"", ""},
        {"2026-12-18 14:03:00", "2026-12-18 14:03:00"},
        {"3,4", "\"3,4\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" padded ", "\" padded \""},
        {"もういちど", "もういちど"},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(text), field) << text;
    }
}

TEST(LocalDateTime, ShiftsByTheOffsetAcrossDaysAndYears) {
    EXPECT_EQ(localDateTime(1'797'552'000, 0), "2026-12-18 00:00:00");
    // 15:30:09 UTC plus 540 minutes is 00:30:09 on the next day.
    EXPECT_EQ(localDateTime(1'797'552'000 + 15 * 3600 + 30 * 60 + 9, 540), "2026-12-19 00:30:09");
    // This is the last second of 2026 in UTC, so nine hours more also change the year.
    EXPECT_EQ(localDateTime(1'798'761'599, 540), "2027-01-01 08:59:59");
    EXPECT_EQ(localDateTime(1'797'552'000, -210), "2026-12-17 20:30:00");
    // A local time before 1970 makes the shifted seconds negative, and the date must still come
    // out right.
    EXPECT_EQ(localDateTime(0, -60), "1969-12-31 23:00:00");
}

using CsvExportTest = ScratchFolder;

TEST_F(CsvExportTest, WritesAHeaderAndOneRowPerProblem) {
    std::string problem;
    auto store = HistoryStore::open(file_, problem);
    ASSERT_TRUE(store) << problem;
    DrillRecord deck = sampleDrill(1'797'552'000, 10); // 09:00 in Japan
    // Cutting the answers to two leaves the size at 10: the file shows the drill's size in each
    // row but has rows only for the answers.
    deck.answers.resize(2);
    deck.answers[0] = {3, 4, true, 0, 2.5};
    deck.answers[1] = {0, 9, false, 2, 11.126};
    DrillRecord onceMore = sampleDrill(1'797'552'600, 1, DrillKind::OnceMore);
    onceMore.utcOffsetMinutes = 0;
    // A problem without a time to the right answer leaves its last field empty, so the row ends in
    // a comma.
    onceMore.answers[0] = {1, 1, false, 1, std::nullopt};
    // The later drill is saved first, so the expected order shows that rows follow the start time
    // and not the order of saving.
    ASSERT_TRUE(store->save(onceMore, problem)) << problem;
    ASSERT_TRUE(store->save(deck, problem)) << problem;
    std::ostringstream out;
    store->exportCsv(out);
    EXPECT_EQ(
        out.str(),
        "started,kind,size,position,operand1,operand2,answer,first_try,wrong_answers,seconds_to_right\r\n"
        "2026-12-18 09:00:00,deck,10,1,3,4,7,1,0,2.50\r\n"
        "2026-12-18 09:00:00,deck,10,2,0,9,9,0,2,11.13\r\n"
        "2026-12-18 00:10:00,once_more,1,1,1,1,2,0,1,\r\n");
}

} // namespace
