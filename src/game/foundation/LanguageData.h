#pragma once

#include <string>

#include "game/Prelude.h"

// The languages of the text table, one per column, in column order.
enum class LanguageEnum { English = 0, Chinese = 1, Japanese = 2, Korean = 3, Spanish = 4, Arabic = 5 };

// One row of the text table "LanguageData": a key and its text in each language.
struct LanguageData {
  static void Reflect(Schema<LanguageData>& schema) {
    schema.Field("Keyword", &LanguageData::Keyword)
        .Field("English", &LanguageData::English)
        .Field("Chinese", &LanguageData::Chinese)
        .Field("Japanese", &LanguageData::Japanese)
        .Field("Korean", &LanguageData::Korean)
        .Field("Spanish", &LanguageData::Spanish)
        .Field("Arabic", &LanguageData::Arabic);
  }

  // The column of `language`; none for a value outside the table.
  const std::string* Text(LanguageEnum language) const;

  std::string Keyword;
  std::string English = "null";
  std::string Chinese = "null";
  std::string Japanese = "null";
  std::string Korean = "null";
  std::string Spanish = "null";
  std::string Arabic = "null";
};
