// The form encoding of the service posts: every value reaches the service as one field holding exactly the text.
#include "services/form_post.h"

#include <gtest/gtest.h>

namespace {

// Text is escaped byte by byte in UTF-8: 写 is the bytes E5 86 99 and becomes %E5%86%99. A space
// becomes +, so a real plus must turn into %2B.
TEST(FormPost, EncodesEachValueAsTheFormEncodingWritesIt) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"com.tarnvale.quillpad", "com.tarnvale.quillpad"},
        {"AZaz09*-._", "AZaz09*-._"},
        {"a b", "a+b"},
        {"&=+%", "%26%3D%2B%25"},
        {"~!'()/?#", "%7E%21%27%28%29%2F%3F%23"},
        {"写字", "%E5%86%99%E5%AD%97"},
        {"😀", "%F0%9F%98%80"},
        {"一\n二\r\n", "%E4%B8%80%0A%E4%BA%8C%0D%0A"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formpost::encode(c.text), c.encoded) << c.text;
    // The length is passed because a plain literal would end at the zero byte.
    EXPECT_EQ(formpost::encode(std::string("a\0b", 3)), "a%00b");
}

TEST(FormPost, JoinsTheFieldsInTheirOrderWithNamesAsTheyAre) {
    // Escaping & and = inside a value keeps it one field, and an empty value still keeps its name
    // and equals sign.
    EXPECT_EQ(
        formpost::body({{"packge", "com.tarnvale.quillpad"}, {"comment", "a&b=c"}, {"userid", ""}, {"contact", ""}}),
        "packge=com.tarnvale.quillpad&comment=a%26b%3Dc&userid=&contact=");
    EXPECT_EQ(formpost::body({{"packge", "p"}}), "packge=p");
    EXPECT_EQ(formpost::body({}), "");
}

}  // namespace
