#pragma once
// The rows a query hands back, shared by both database managers.
#include <map>
#include <string>
#include <vector>

// One row: column name to the value as text. An integer arrives as its decimal text and NULL as the empty
// text; of two columns with the same name the first one's value stays.
using QueryRow = std::map<std::string, std::string>;
// The rows in the order SQLite delivers them, that is the statement's ORDER BY.
using QueryRows = std::vector<QueryRow>;
