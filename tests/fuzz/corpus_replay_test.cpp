/* corpus_replay_test.cpp: every input kept in the fuzz corpora, found or made by hand, replayed
   through the readers' checks, so a fault found once stays mended. */
#include "reader_checks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class CorpusReplay : public ::testing::TestWithParam<t_named_check> {};

TEST_P(CorpusReplay, EveryKeptInputPassesItsCheck)
{
    const QDir folder(QStringLiteral(BRENMARL_CORPUS_DIR) + QLatin1String(GetParam().name));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << "no corpus in " << folder.path().toStdString();
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(GetParam().check(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))), "")
            << GetParam().name << '/' << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay, ::testing::ValuesIn(reader_checks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
