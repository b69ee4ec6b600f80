#include "text/AllLanguages.h"

namespace zarnivo {

const std::string AllLanguages::gameName = "Zarnivo";

const TextList AllLanguages::listLanguage = {"English", "Русский", "Français",  "Deutsche", "Español",   "Português",
                                             "عربى",    "日本語",  "한국어", "中文",     "Tiếng Việt"};

const TextList AllLanguages::listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};

const std::array<bool, kLanguageCount> AllLanguages::listSupport = {true, true, true, true, true, true,
                                                                    true, true, true, true, true};

const TextList AllLanguages::topNoName = {"No name", "Без имени", "Sans nom", "Kein Name", "Sin nombre", "Sem nome",
                                          "بلا اسم", "名前なし",  "이름 없음", "无名",      "Không tên"};

const std::string& AllLanguages::Text(const TextList& list, int index) {
    if (index < 0 || index >= kLanguageCount) index = 0;
    return list[static_cast<std::size_t>(index)];
}

} // namespace zarnivo
