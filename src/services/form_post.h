#pragma once
// The request every service screen sends: a form body posted to the web service at serviceHost + path. It is
// sent and forgotten: the screen neither waits for nor reads the answer, and nothing is retried.
#include <string>
#include <string_view>
#include <vector>

namespace formpost {

struct Field {
    std::string name, value;
};

// One value as the form encoding writes it: UTF-8 bytes, letters, digits and "*-._" as they are, the space
// as "+", every other byte as "%" and two upper-case hexadecimal digits.
std::string encode(std::string_view value);
// name=value pairs joined by "&", each value encoded; names go out as they are.
std::string body(const std::vector<Field>& fields);
// Hands the body to the HTTP client for the path ("/app/...") and returns at once.
void send(const std::string& path, const std::vector<Field>& fields);

}  // namespace formpost
