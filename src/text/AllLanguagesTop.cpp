// Leaderboards.
#include "text/AllLanguages.h"

namespace zarnivo {

// Same language order as the shop lists: English, Russian, French, German, Spanish, Portuguese,
// Arabic, Japanese, Korean, Chinese, Vietnamese. SCORE at 0 and 2 is English and French.
const TextList AllLanguages::topScore = {"SCORE",   "ОЧКИ",   "SCORE", "PUNKTE", "PUNTUACIÓN", "PONTUAÇÃO",
                                         "النتيجة", "スコア", "점수",  "分数",   "ĐIỂM"};

const TextList AllLanguages::topNoName = {"No name",    "Без имени", "Sans nom", "Kein Name",
                                          "Sin nombre", "Sem nome",  "بلا اسم",  "名前なし",
                                          "이름 없음",  "无名",      "Không tên"};

// Only Japanese and Korean write the factor as a digit; the rest say "double" in words, so another
// factor means new wording.
const TextList AllLanguages::topDoubleCoin = {"Double coins",    "Двойные монеты", "Pièces doublées",
                                              "Doppelte Münzen", "Monedas dobles", "Moedas em dobro",
                                              "عملات مضاعفة",    "コイン2倍",      "코인 2배",
                                              "双倍金币",        "Nhân đôi xu"};

// No string carries dots at the end; a caller that wants them has to add them.
const TextList AllLanguages::topLoading = {"Loading",  "Загрузка",   "Chargement",  "Lädt",
                                           "Cargando", "Carregando", "جارٍ التحميل", "読み込み中",
                                           "로딩 중",  "加载中",     "Đang tải"};

// Japanese, Korean and Chinese say "friend ranking", since "top" does not carry over.
const TextList AllLanguages::topTopFriend = {
    "TOP FRIEND",    "ТОП ДРУЗЕЙ",         "TOP AMIS",  "TOP FREUNDE", "TOP AMIGOS", "TOP AMIGOS",
    "أفضل الأصدقاء", "フレンドランキング", "친구 랭킹", "好友排行",    "TOP BẠN BÈ"};

// The Japanese text means a ranking within the country: the board compares players of one country,
// not countries with each other.
const TextList AllLanguages::topTopCountry = {
    "TOP COUNTRY",      "ТОП СТРАНЫ",     "TOP PAYS",  "TOP LAND", "TOP PAÍS",    "TOP PAÍS",
    "الأفضل في الدولة", "国内ランキング", "국가 랭킹", "国家排行", "TOP QUỐC GIA"};

const TextList AllLanguages::topTopWorld = {"TOP WORLD",   "ТОП МИРА",    "TOP MONDE",     "TOP WELT",
                                            "TOP MUNDIAL", "TOP MUNDIAL", "الأفضل عالميًا", "世界ランキング",
                                            "세계 랭킹",   "世界排行",    "TOP THẾ GIỚI"};

// Unlike its three neighbours it has no word for "top" or "ranking" in any language.
const TextList AllLanguages::topTopMultiplayer = {
    "MULTIPLAYER",    "МУЛЬТИПЛЕЕР",  "MULTIJOUEUR", "MEHRSPIELER", "MULTIJUGADOR",    "MULTIJOGADOR",
    "متعدد اللاعبين", "マルチプレイ", "멀티플레이",  "多人游戏",    "NHIỀU NGƯỜI CHƠI"};

// The service's name stays in Latin letters except in Arabic, which spells it out.
const TextList AllLanguages::topLoginFacebook = {
    "FACEBOOK LOG IN",         "ВОЙТИ ЧЕРЕЗ FACEBOOK",        "CONNEXION FACEBOOK",
    "MIT FACEBOOK ANMELDEN",   "INICIAR SESIÓN CON FACEBOOK", "ENTRAR COM FACEBOOK",
    "تسجيل الدخول عبر فيسبوك", "Facebookでログイン",          "Facebook 로그인",
    "Facebook 登录",           "ĐĂNG NHẬP FACEBOOK"};

// First half of a phrase that topNoteGetEnd finishes. Word order decides what goes where: German
// opens with "at once" (SOFORT) and leaves the verb to the end, while English opens with the verb.
// Edit both halves of a language together.
const TextList AllLanguages::topNoteGetStart = {"GET",      "ПОЛУЧИ",   "OBTENEZ",  "SOFORT",
                                                "CONSIGUE", "GANHE",    "احصل على", "今すぐ",
                                                "즉시",     "立即获得", "NHẬN NGAY"};

// The Chinese and Vietnamese halves are just the word for coins, because their first halves
// already say both "get" and "at once".
const TextList AllLanguages::topNoteGetEnd = {"COINS IMMEDIATELY",
                                              "МОНЕТ СРАЗУ",
                                              "PIÈCES IMMÉDIATEMENT",
                                              "MÜNZEN ERHALTEN",
                                              "MONEDAS AL INSTANTE",
                                              "MOEDAS NA HORA",
                                              "عملة فورًا",
                                              "コインをゲット",
                                              "코인 받기",
                                              "金币",
                                              "XU"};

} // namespace zarnivo
