/*
 * Checks that reading through the indexer inserts an empty inner map for a new first key, while
 * ContainsKey only looks and leaves the size alone.
 */
#include "corelib/MultiKeyDictionary.h"

#include <gtest/gtest.h>

#include <string>

using StudioBrisvane::Ext::MultiKeyDictionary;

TEST(MultiKeyDictionary, IndexerCreatesInnerMapsAndContainsKeyDoesNot) {
    MultiKeyDictionary<std::string, int, double> dictionary;
    EXPECT_FALSE(dictionary.ContainsKey("a", 1));
    EXPECT_EQ(dictionary.size(), 0u);

    dictionary["a"][1] = 2.5;
    EXPECT_TRUE(dictionary.ContainsKey("a", 1));
    EXPECT_FALSE(dictionary.ContainsKey("a", 2));
    EXPECT_EQ(dictionary["a"][1], 2.5);

    // The lookup itself adds "b", which raises the size from 1 to 2.
    EXPECT_TRUE(dictionary["b"].empty());
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_FALSE(dictionary.ContainsKey("b", 1));
    EXPECT_EQ(dictionary.size(), 2u);
}
