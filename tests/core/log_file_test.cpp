#include "core/log_file.h"
#include "core/sdlconsole.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <string>
#include <thread>

namespace
{

class LogFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.createDirectory());
        log = folder.getChildFile("VexoEdit/vexo-edit.log");
    }
    void TearDown() override
    {
        logfile::close();
        folder.deleteRecursively();
    }

    // The lines of a file without their time stamps ("YYYY-MM-DD HH:MM:SS ").
    static juce::StringArray lines(const juce::File& f)
    {
        juce::StringArray out;
        for (const juce::String& line : juce::StringArray::fromLines(f.loadFileAsString()))
            if (line.isNotEmpty()) out.add(line.substring(20));
        return out;
    }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("vexo-log-" + juce::Uuid().toString());
    juce::File log;
    Ccnssdl console;
};

// What the console stream prints also reaches the file, a line at a time, stamped with the time.
TEST_F(LogFile, TheConsoleStreamsLinesReachTheFile)
{
    ASSERT_TRUE(logfile::open(log));
    console.fmt("Could not load console state.\n");
    console.write("FIO error \n");
    console.write("no line end yet");
    EXPECT_EQ(lines(log), juce::StringArray({"Could not load console state.", "FIO error "}));
    const std::string first = log.loadFileAsString().upToFirstOccurrenceOf("\n", false, false).toStdString();
    EXPECT_TRUE(std::regex_match(first.substr(0, 20), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )")))
        << first;
    console.write("\n");
    EXPECT_EQ(lines(log)[2], "no line end yet");
}

// The file never grows past its limit: when a line would take it there, it becomes the ".1" file
// and a new one begins, so the newest lines are always kept and at most twice the limit.
TEST_F(LogFile, ItStaysWithinItsLimit)
{
    ASSERT_TRUE(logfile::open(log, 200));
    for (int i = 0; i < 40; i++) console.fmt("line %02d of the log\n", i);
    const juce::File previous = log.getSiblingFile("vexo-edit.log.1");
    EXPECT_LE(log.getSize(), 200);
    EXPECT_LE(previous.getSize(), 200);
    EXPECT_EQ(lines(log).strings.getLast(), "line 39 of the log");
    // No line is lost between the two.
    auto number = [](const juce::String& line) { return line.substring(5, 7).getIntValue(); };
    EXPECT_EQ(number(lines(previous).strings.getLast()) + 1, number(lines(log)[0]));

    // A file over its limit at the start is moved aside at once.
    logfile::close();
    ASSERT_TRUE(logfile::open(log, 100));
    EXPECT_EQ(log.getSize(), 0);
    EXPECT_GT(previous.getSize(), 100);
}

// Lines of several threads are written whole, never mixed.
TEST_F(LogFile, LinesOfSeveralThreadsStayWhole)
{
    ASSERT_TRUE(logfile::open(log));
    auto writer = [this](char c)
    {
        const std::string line(60, c);
        for (int i = 0; i < 300; i++) console.fmt("%s\n", line.c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    const juce::StringArray written = lines(log);
    EXPECT_EQ(written.size(), 600);
    std::set<juce::String> distinct(written.begin(), written.end());
    EXPECT_EQ(distinct, (std::set<juce::String>{juce::String::repeatedString("a", 60),
                                                juce::String::repeatedString("b", 60)}));
}

// A regular file outside the log's folder, which a link in the log's place may name.
juce::File outsideFile(const juce::File& log)
{
    return log.getParentDirectory().getSiblingFile("outside.txt");
}

bool linkTo(const juce::File& target, const juce::File& link)
{
    return ::symlink(target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}

// Only a regular file is written, and opening never waits: a FIFO in its place has no reader to
// wait for, a link would take the lines elsewhere (to a device, or appended to a file outside the
// editor's folder).
TEST_F(LogFile, OnlyARegularFileIsWritten)
{
    ASSERT_TRUE(log.getParentDirectory().createDirectory());
    struct Case
    {
        const char* what;
        bool (*make)(const juce::File&);
    };
    const Case cases[] = {
        {"FIFO", [](const juce::File& f) { return ::mkfifo(f.getFullPathName().toRawUTF8(), 0644) == 0; }},
        {"link to a device", [](const juce::File& f) { return linkTo(juce::File("/dev/null"), f); }},
        {"link to a regular file outside its folder", [](const juce::File& f)
         { return outsideFile(f).replaceWithText("kept") && linkTo(outsideFile(f), f); }},
        {"folder", [](const juce::File& f) { return f.createDirectory().wasOk(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(log));
        EXPECT_FALSE(logfile::open(log));
        EXPECT_EQ(logfile::current(), juce::File());
        console.write("goes to standard output only\n");
        if (outsideFile(log).exists())
        {
            EXPECT_EQ(outsideFile(log).loadFileAsString(), "kept");
        }
        ::unlink(log.getFullPathName().toRawUTF8());
        log.deleteRecursively();
        outsideFile(log).deleteFile();
    }
}

} // namespace
