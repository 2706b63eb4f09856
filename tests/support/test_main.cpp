/* test_main.cpp: one application for every test, offscreen unless told otherwise. */
#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
QtMessageHandler standard_handler = nullptr;

// The offscreen platform's complaint about window hints says nothing about the game.
void quiet_messages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (standard_handler)
        standard_handler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}

int main(int argc, char* argv[])
{
    standard_handler = qInstallMessageHandler(quiet_messages);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenmarl"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
