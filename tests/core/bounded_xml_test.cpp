/*
 * Puts texts and files through a check on byte count and nesting depth, and then through the XML
 * parser behind it. The table test asks xmlWithinBounds directly and gives parseBoundedXml the
 * same text and bounds, so each row shows whether the check or the parser turned the text down.
 * Passing the check does not make a text XML; the document can still be null. The file reader is
 * tried at its exact byte limit, on a missing file and on a directory.
 */
#include "core/bounded_xml.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The first number limits the bytes, the second the nesting depth: four open levels pass, a fifth
// does not.
const XmlBounds bounds{4096, 4};

// Opens every level before closing any, at seven bytes per level.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

// What passes the check before the parser, and what the parser then makes of it.
TEST(BoundedXml, OnlyTextWithinTheBoundsReachesTheParser)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool within;
        const char* root; // the parsed root's tag; null: no document
    };
    // The row "too large" has 4096 spaces and 7 bytes of tags, 4103 in all. The NUL row gives
    // std::string a length, because the constructor without one would stop before the NUL.
    const Case cases[] = {
        {"a key map",
         "<?xml version=\"1.0\"?>\n<KEYMAPPINGS basedOnDefaults=\"1\">\n  <MAPPING commandId=\"2000\" "
         "key=\"ctrl + H\"/>\n</KEYMAPPINGS>\n",
         true, "KEYMAPPINGS"},
        {"four levels", nested(4), true, "a"},
        {"five levels", nested(5), false, nullptr},
        {"self-closing tags do not nest", "<a><b/><b/><b><c/></b></a>", true, "a"},
        {"'>' inside a quoted value", "<a x=\"<b><b><b><b><b>\" y='>>'><b/></a>", true, "a"},
        {"markup inside a comment", "<a><!-- <b><b><b><b><b> --></a>", true, "a"},
        {"markup inside character data", "<a><![CDATA[<b><b><b><b><b>]]></a>", true, "a"},
        {"UTF-8 text", "<a n=\"Kl\xC3\xA4nge \xE2\x82\xAC \xF0\x9F\x8E\xB9\"/>", true, "a"},
        {"a byte that is no UTF-8", "<a n=\"\xFF\"/>", false, nullptr},
        {"a continuation byte alone", "<a n=\"\x80\"/>", false, nullptr},
        {"a sequence cut short", "<a n=\"\xE2\x82\"/>", false, nullptr},
        {"an overlong form", "<a n=\"\xC0\xAF\"/>", false, nullptr},
        {"a surrogate", "<a n=\"\xED\xA0\x80\"/>", false, nullptr},
        {"beyond U+10FFFF", "<a n=\"\xF4\x90\x80\x80\"/>", false, nullptr},
        {"a NUL", std::string("<a/>\0", 5), false, nullptr},
        {"a processing instruction inside an element", "<a>x<?p?>y</a>", false, nullptr},
        {"a processing instruction after the root", "<a/><?p?>", false, nullptr},
        {"one inside what the parser takes for an element", "<-><t'->'t<?p?>+q[/t>'!", false, nullptr},
        {"the declaration after white space", " \n<?xml version=\"1.0\"?><a/>", true, "a"},
        {"a second one in the prolog", "<?xml version=\"1.0\"?><?p q?><a/>", false, nullptr},
        {"a document type", "<!DOCTYPE a [<!ENTITY x \"xx\">]><a>&x;</a>", false, nullptr},
        {"a tag left open", "<a><b x=\"1\"", false, nullptr},
        {"a comment left open", "<a><!-- ", false, nullptr},
        {"too large", "<a>" + std::string(4096, ' ') + "</a>", false, nullptr},
        {"within the bounds but no XML", "F1 = Show HOME page", true, nullptr},
        {"within the bounds but not closed", "<a><b>", true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xmlWithinBounds(c.text.data(), c.text.size(), bounds), c.within);
        const auto xml = parseBoundedXml(c.text.data(), c.text.size(), bounds);
        if (c.root == nullptr)
        {
            EXPECT_EQ(xml, nullptr);
        }
        else
        {
            // A null document ends the whole test here, since the next line dereferences it; later
            // rows then do not run.
            ASSERT_NE(xml, nullptr);
            EXPECT_EQ(xml->getTagName(), c.root);
        }
    }
}

// Nesting that would exhaust the parser's stack is refused by the scan (its speed is measured by
// BM_BoundedXmlDeepNesting).
TEST(BoundedXml, DeepNestingIsRefusedBeforeParsing)
{
    const std::string deep = nested(200000);
    // The byte limit is the text's own 1,400,000 bytes, which leaves the depth limit of 8 to
    // refuse it.
    EXPECT_FALSE(xmlWithinBounds(deep.data(), deep.size(), {deep.size(), 8}));
    EXPECT_EQ(parseBoundedXml(deep.data(), deep.size(), {deep.size(), 8}), nullptr);
}

TEST(BoundedXml, FilesLargerThanTheBoundsAreNotRead)
{
    const juce::TemporaryFile temp;
    const juce::File file = temp.getFile();
    // 100 spaces and 7 bytes of tags make 107 bytes, so a limit of 107 still reads the file and
    // 106 does not.
    ASSERT_TRUE(file.replaceWithText("<a>" + juce::String::repeatedString(" ", 100) + "</a>"));
    EXPECT_NE(readBoundedXml(file, {107, 4}), nullptr);
    EXPECT_EQ(readBoundedXml(file, {106, 4}), nullptr);
    EXPECT_EQ(readBoundedXml(file.getSiblingFile("missing.xml"), {107, 4}), nullptr);
    EXPECT_EQ(readBoundedXml(file.getParentDirectory(), {107, 4}), nullptr);
}
} // namespace
