/* clock_test.cpp: the game's millisecond counter. */
#include "platform/clock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The wind's first step in a race shifts at once only if the counter is already past its
// intervals, as it is on a machine that has been up a while: the counter runs from its start.
TEST(SystemClock, counts_the_milliseconds_since_the_machine_started)
{
    QFile uptime(QStringLiteral("/proc/uptime"));
    ASSERT_TRUE(uptime.open(QIODevice::ReadOnly));
    const double up_seconds = uptime.readAll().split(' ').value(0).toDouble();
    ASSERT_GT(up_seconds, 0);
    t_system_clock clock;
    EXPECT_NEAR(static_cast<double>(clock.tick_count()) / 1000, up_seconds, 2.0);
}
}
