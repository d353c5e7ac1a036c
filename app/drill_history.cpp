// Turning the engine's account of a drill into the record the history keeps.
#include "app/drill_history.h"

#include <ctime>

WallTime wallTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<int64_t>(now), static_cast<int32_t>(local.tm_gmtoff / 60)};
}

DrillRecord drillRecord(const DrillEngine& engine, const Results& results, WallTime started, WallTime ended) {
    const DrillState& state = engine.state();
    DrillRecord drill{};
    drill.startedUtc = started.utcSeconds;
    drill.endedUtc = ended.utcSeconds;
    drill.utcOffsetMinutes = started.utcOffsetMinutes;
    drill.kind = state.GivenProblems ? DrillKind::OnceMore : DrillKind::Deck;
    drill.size = state.DrillSize;
    drill.problemsDone = results.attempted;
    drill.firstTry = results.firstTry;
    drill.wrongAnswers = results.wrong;
    // The time the results show, which no tick changes once the drill has ended.
    drill.shownSeconds = state.ElapsedTenths / 10;
    for (const ProblemOutcome& outcome : engine.outcomes()) {
        AnswerRecord answer{outcome.operand1, outcome.operand2, outcome.rightAtFirstTry(),
                            outcome.wrongAnswers, std::nullopt};
        if (outcome.rightAtTenths) {
            answer.secondsToRight = (*outcome.rightAtTenths - outcome.shownAtTenths) / 10.0;
        }
        drill.answers.push_back(answer);
    }
    return drill;
}
