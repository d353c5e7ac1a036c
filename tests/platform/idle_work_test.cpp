// Idle work, piece by piece behind the events.
#include "platform/idle_work.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Idle work runs piece by piece in order, and an event that arrives meanwhile waits behind one piece at most;
// the work is found by name until it is done, and goes with its window.
TEST(IdleWork, RunsAPieceATurnAndLetsEventsThrough) {
    QStringList done;
    QObject receiver;
    auto window = std::make_unique<QWidget>();
    doWhileIdle(window.get(), {[&] {
                                   done << "piece 1";
                                   QTimer::singleShot(0, &receiver, [&] { done << "event"; });
                               },
                               [&] { done << "piece 2"; }, [&] { done << "piece 3"; }});
    ASSERT_NE(window->findChild<QObject*>(QLatin1String(kIdleWorkName)), nullptr);
    EXPECT_TRUE(done.isEmpty()) << "nothing runs before the event loop";
    QTRY_COMPARE(window->findChild<QObject*>(QLatin1String(kIdleWorkName)), nullptr);
    EXPECT_EQ(done, QStringList({"piece 1", "event", "piece 2", "piece 3"}));

    doWhileIdle(window.get(), {[&] {
                                   done << "piece 4";
                                   window.reset();
                               },
                               [&] { done << "never"; }});
    QTRY_VERIFY(!window);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(done.last(), "piece 4") << "the work went with its window";
}

} // namespace
