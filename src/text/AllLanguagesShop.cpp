// Shop page.
#include "text/AllLanguages.h"

namespace zarnivo {

// The position of a string stands for its language: English, Russian, French, German, Spanish,
// Portuguese, Arabic, Japanese, Korean, Chinese, Vietnamese. Every list on this page holds eleven
// strings in that order, so leaving one out moves the later ones into the wrong language. Counting
// from 0, the two COMPRAR here are 4 and 5, Spanish and Portuguese, and both have to stay. A comma
// lost between two strings still compiles: C++ joins the neighbours into one, and the list comes
// out an entry short.
const TextList AllLanguages::shopButtonBuy = {"BUY",  "КУПИТЬ", "ACHETER", "KAUFEN", "COMPRAR", "COMPRAR",
                                              "شراء", "購入",   "구매",    "购买",   "MUA"};

// Uses the same buying word as shopButtonBuy in each language (KAUFEN, 購入, MUA), so a new wording
// for one belongs in both.
const TextList AllLanguages::shopBuyItem = {"BUY ITEMS",          "КУПИТЬ ПРЕДМЕТЫ", "ACHETER DES OBJETS",
                                            "GEGENSTÄNDE KAUFEN", "COMPRAR OBJETOS", "COMPRAR ITENS",
                                            "شراء العناصر",       "アイテム購入",    "아이템 구매",
                                            "购买道具",           "MUA VẬT PHẨM"};

// A heading over a group, so the languages that mark number use the plural. German keeps the
// English word, which is why UPGRADES stands twice.
const TextList AllLanguages::shopUpgrades = {"UPGRADES",   "УЛУЧШЕНИЯ", "AMÉLIORATIONS", "UPGRADES",
                                             "MEJORAS",    "MELHORIAS", "الترقيات",      "アップグレード",
                                             "업그레이드", "升级",      "NÂNG CẤP"};

// The Russian string is a plural adjective, so this reads as a heading over several items and
// would not agree with a single one.
const TextList AllLanguages::shopSingleUse = {"SINGLE USE",  "ОДНОРАЗОВЫЕ", "USAGE UNIQUE", "EINMALIG",
                                              "UN SOLO USO", "USO ÚNICO",   "استخدام واحد", "使い切り",
                                              "1회용",       "一次性",      "DÙNG MỘT LẦN"};

// The colon is part of the text because its form differs: French puts a space before it, Japanese
// and Chinese use the full-width sign. Code that shows a number after it must not add another. In
// the Arabic string the colon is the last character stored, wherever an editor draws it.
const TextList AllLanguages::shopTotal = {"Total:",   "Всего:", "Total :", "Gesamt:", "Total:", "Total:",
                                          "المجموع:", "合計：", "합계:",   "总计：",  "Tổng:"};

// A short note with no closing full stop in any language, unlike the full sentences of
// shopDetailHoverboard.
const TextList AllLanguages::shopUseRight = {"Use right after purchase",
                                             "Используется сразу после покупки",
                                             "Utilisé dès l'achat",
                                             "Wird sofort nach dem Kauf genutzt",
                                             "Se usa justo después de comprar",
                                             "Usado logo após a compra",
                                             "يُستخدم فور الشراء",
                                             "購入後すぐに使用",
                                             "구매 즉시 사용",
                                             "购买后立即使用",
                                             "Dùng ngay sau khi mua"};

// The word for coin matches the one in shopCoinMagnet (Münzen, 金币, xu), so the player meets one
// name for the currency. Rename it in both.
const TextList AllLanguages::shopNotEnough = {"Not enough coin",
                                              "Недостаточно монет",
                                              "Pas assez de pièces",
                                              "Nicht genug Münzen",
                                              "No tienes suficientes monedas",
                                              "Moedas insuficientes",
                                              "لا توجد عملات كافية",
                                              "コインが足りません",
                                              "코인이 부족합니다",
                                              "金币不足",
                                              "Không đủ xu"};

// Most strings just name the top level, but the Chinese one says it has been reached. The text
// therefore suits an item already at its limit, not a caption in front of a number.
const TextList AllLanguages::shopMaxLevel = {
    "Maximum level", "Максимальный уровень", "Niveau maximum", "Höchste Stufe",
    "Nivel máximo",  "Nível máximo",         "المستوى الأقصى", "最大レベル",
    "최대 레벨",     "已达最高等级",         "Cấp tối đa"};

// The counterpart of shopMaxLevel for how many are owned, not how far something is upgraded. Here
// too the Chinese string says that the limit has been reached.
const TextList AllLanguages::shopMaxNumber = {"Maximum number",    "Максимальное количество",
                                              "Quantité maximale", "Höchstanzahl",
                                              "Cantidad máxima",   "Quantidade máxima",
                                              "الحد الأقصى للعدد", "最大数",
                                              "최대 수량",         "已达最大数量",
                                              "Số lượng tối đa"};

// Five languages share the English word. The board is named again inside shopDetailHoverboard and
// shopDetailChestbox, written out there and not taken from this list, so a new name has to be
// entered in all three.
const TextList AllLanguages::shopHoverboard = {"HOVERBOARD", "ХОВЕРБОРД",  "HOVERBOARD",   "HOVERBOARD",
                                               "HOVERBOARD", "HOVERBOARD", "اللوح الطائر", "ホバーボード",
                                               "호버보드",   "悬浮滑板",   "VÁN TRƯỢT BAY"};

// Japanese and Chinese write the same two characters, so 宝箱 at positions 7 and 9 is two separate
// entries.
const TextList AllLanguages::shopChestBox = {"CHEST BOX", "СУНДУК", "COFFRE",      "SCHATZTRUHE",
                                             "COFRE",     "BAÚ",    "صندوق الكنز", "宝箱",
                                             "보물 상자", "宝箱",   "RƯƠNG BÁU"};

// Japanese and Korean spell out the English sound while the others translate the sense. What the
// item gives is told by shopDetailHeadstart, which speaks of the hoverbike.
const TextList AllLanguages::shopHeadStart = {
    "HEADSTART",     "УСКОРЕННЫЙ СТАРТ", "DÉPART ÉCLAIR", "BLITZSTART", "SALIDA RÁPIDA", "LARGADA RÁPIDA",
    "انطلاقة سريعة", "ヘッドスタート",   "헤드 스타트",   "冲刺起跑",   "KHỞI ĐẦU NHANH"};

// The matching description is shopDetailScoreBooster. The Vietnamese name is a phrase, "raise the
// score", and that description opens with the same words.
const TextList AllLanguages::shopScoreBooster = {
    "SCOREBOOSTER",          "УСИЛИТЕЛЬ ОЧКОВ", "BOOST DE SCORE", "PUNKTE-BOOSTER",
    "POTENCIADOR DE PUNTOS", "TURBO DE PONTOS", "معزز النقاط",    "スコアブースター",
    "점수 부스터",           "分数加成",        "TĂNG ĐIỂM"};

// Lengths differ widely: JETPACK has 7 characters and the Arabic name 21, so a label fitted to the
// English word has to allow for three times as many.
const TextList AllLanguages::shopJetpack = {
    "JETPACK",        "ДЖЕТПАК", "JETPACK",  "JETPACK",      "JETPACK", "JETPACK", "حقيبة الطيران النفاثة",
    "ジェットパック", "제트팩",  "喷气背包", "BALO PHẢN LỰC"};

// Russian, Spanish and Portuguese make one word of it. SUPERZAPATILLAS is 15 letters without a
// space, which leaves a narrow label no place between words to break the line.
const TextList AllLanguages::shopSneaker = {
    "SUPER SNEAKER", "СУПЕРКРОССОВКИ",     "SUPER BASKETS", "SUPER-SNEAKER", "SUPERZAPATILLAS", "SUPERTÊNIS",
    "الحذاء الخارق", "スーパースニーカー", "슈퍼 운동화",   "超级跑鞋",      "GIÀY SIÊU TỐC"};

// Built on the coin word of shopNotEnough; the two lists should keep the same term in each
// language.
const TextList AllLanguages::shopCoinMagnet = {"COIN MAGNET",     "МАГНИТ ДЛЯ МОНЕТ", "AIMANT À PIÈCES",
                                               "MÜNZMAGNET",      "IMÁN DE MONEDAS",  "ÍMÃ DE MOEDAS",
                                               "مغناطيس العملات", "コインマグネット", "코인 자석",
                                               "金币磁铁",        "NAM CHÂM HÚT XU"};

// The factor is written into all eleven strings, as 2X, 2倍 or 2배, and stands before or after the
// noun as the language wants. Another factor means editing each string, not just the English one.
const TextList AllLanguages::shop2xMultiplier = {
    "2X MULTIPLIER",    "МНОЖИТЕЛЬ 2X",     "MULTIPLICATEUR 2X", "2X-MULTIPLIKATOR",
    "MULTIPLICADOR 2X", "MULTIPLICADOR 2X", "مضاعف 2X",          "2倍マルチプライヤー",
    "2배 멀티플라이어", "2倍乘数",          "HỆ SỐ NHÂN 2X"};

// shopDetailHeadstart repeats these names in capitals, letter for letter. Change a name here and
// that sentence will speak of something the player cannot find under it.
const TextList AllLanguages::shopHoverbike = {
    "HOVERBIKE",       "ХОВЕРБАЙК",    "MOTO VOLANTE", "HOVERBIKE", "MOTO VOLADORA", "MOTO VOADORA",
    "الدراجة الطائرة", "ホバーバイク", "호버바이크",   "悬浮摩托",  "XE BAY"};

// Names no item, so the same line can stand under anything whose effect lasts for a time. It has
// no closing full stop, unlike the other shopDetail texts.
const TextList AllLanguages::shopDetailUpgrades = {"Increase time to use",
                                                   "Увеличивает время действия",
                                                   "Augmente la durée d'effet",
                                                   "Verlängert die Wirkungsdauer",
                                                   "Aumenta el tiempo de uso",
                                                   "Aumenta o tempo de uso",
                                                   "يزيد مدة الاستخدام",
                                                   "効果時間が延びる",
                                                   "사용 시간 증가",
                                                   "延长使用时间",
                                                   "Tăng thời gian sử dụng"};

// The board's name is worked into each sentence and bends with the grammar: Russian has
// "ховерборде" where shopHoverboard has "ХОВЕРБОРД". Pasting the name in from that list would
// therefore give wrong forms.
const TextList AllLanguages::shopDetailHoverboard = {
    "If you hit an object while riding a hoverboard, your run won't end.",
    "Если ты врежешься во что-то, стоя на ховерборде, забег не закончится.",
    "Si vous heurtez un obstacle en hoverboard, votre course ne s'arrête pas.",
    "Wenn du auf dem Hoverboard gegen ein Hindernis prallst, endet dein Lauf nicht.",
    "Si chocas con algo mientras vas en hoverboard, tu carrera no terminará.",
    "Se você bater em algo enquanto anda de hoverboard, sua corrida não acaba.",
    "إذا اصطدمت بشيء أثناء ركوب اللوح الطائر، فلن تنتهي جولتك.",
    "ホバーボードに乗っている間は、障害物にぶつかってもランが終わりません。",
    "호버보드를 타는 동안에는 장애물에 부딪혀도 달리기가 끝나지 않습니다.",
    "乘坐悬浮滑板时撞到障碍物，跑酷也不会结束。",
    "Nếu va phải vật cản khi đang đi ván trượt bay, lượt chạy của bạn sẽ không kết thúc."};

// The Portuguese text is split over two literals with no comma between them, so they join into one
// string and the list still has eleven. The space after "muito" keeps the joined words apart. Each
// language names coins, keys and hoverboards as prizes, so a change to those touches every entry.
const TextList AllLanguages::shopDetailChestbox = {
    "It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, hoverboards and more.",
    "Это сундук-сюрприз со случайными призами: монетами, ключами, ховербордами и не только.",
    "C'est un coffre mystère qui renferme des prix aléatoires : pièces, clés, hoverboards et plus encore.",
    "Eine geheimnisvolle Geschenkkiste mit zufälligen Preisen wie Münzen, Schlüsseln, Hoverboards und mehr.",
    "Es una caja de regalo misteriosa con premios aleatorios: monedas, llaves, hoverboards y mucho más.",
    "É uma caixa de presente misteriosa com prêmios aleatórios, como moedas, chaves, hoverboards e muito "
    "mais.",
    "صندوق هدايا غامض يحتوي على جوائز عشوائية مثل العملات والمفاتيح والألواح الطائرة وغيرها.",
    "コイン、カギ、ホバーボードなど、ランダムな賞品が入ったミステリーボックスです。",
    "코인, 열쇠, 호버보드 등 무작위 상품이 들어 있는 미스터리 선물 상자입니다.",
    "这是一个神秘礼盒，里面有金币、钥匙、悬浮滑板等随机奖品。",
    "Đây là hộp quà bí ẩn chứa phần thưởng ngẫu nhiên như xu, chìa khóa, ván trượt bay và nhiều thứ khác."};

// The vehicle is in capitals where the script has them, to match its name in shopHoverbike: MOTO
// VOLANTE in French, XE BAY in Vietnamese. The names are typed in, so the two lists must be
// changed together.
const TextList AllLanguages::shopDetailHeadstart = {"Lets you use HOVERBIKE at any time.",
                                                    "Позволяет в любой момент сесть на ХОВЕРБАЙК.",
                                                    "Permet d'utiliser la MOTO VOLANTE à tout moment.",
                                                    "Damit kannst du jederzeit das HOVERBIKE nutzen.",
                                                    "Te permite usar la MOTO VOLADORA en cualquier momento.",
                                                    "Permite usar a MOTO VOADORA a qualquer momento.",
                                                    "يتيح لك استخدام الدراجة الطائرة في أي وقت.",
                                                    "いつでもホバーバイクを使えます。",
                                                    "언제든지 호버바이크를 사용할 수 있습니다.",
                                                    "可随时使用悬浮摩托。",
                                                    "Cho phép bạn dùng XE BAY bất cứ lúc nào."};

// Each language limits the effect to the time spent running, so the text promises nothing for
// coins or for scores already made.
const TextList AllLanguages::shopDetailScoreBooster = {"Boost your score while running.",
                                                       "Увеличивает очки во время бега.",
                                                       "Augmente votre score pendant la course.",
                                                       "Steigert deine Punkte beim Laufen.",
                                                       "Aumenta tu puntuación mientras corres.",
                                                       "Aumenta sua pontuação durante a corrida.",
                                                       "يعزز نقاطك أثناء الجري.",
                                                       "走っている間のスコアをアップします。",
                                                       "달리는 동안 점수를 높여 줍니다.",
                                                       "奔跑时提升分数。",
                                                       "Tăng điểm khi đang chạy."};

} // namespace zarnivo
