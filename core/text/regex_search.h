#pragma once
// Regular-expression searches that the engine may give up on: its complexity or stack limit, reached only by
// very long texts, answers no match instead of an exception.

#include <boost/regex.hpp>

#include <stdexcept>

namespace vexa::text {

template <class Text, class Match> bool SearchOrNoMatch(const Text& text, Match& match, const boost::regex& re) {
    try {
        return boost::regex_search(text, match, re);
    } catch (const std::runtime_error&) {
        return false;
    }
}

template <class Text> bool SearchOrNoMatch(const Text& text, const boost::regex& re) {
    try {
        return boost::regex_search(text, re);
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace vexa::text
