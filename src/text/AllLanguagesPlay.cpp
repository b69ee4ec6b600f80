// Texts shown during a run and in its dialogs.
#include "text/AllLanguages.h"

namespace zarnivo {

// Run banners and race results.

const TextList AllLanguages::playBonus = {"BONUS", "БОНУСНАЯ", "ROUTE",  "BONUS", "RUTA", "ESTRADA",
                                          "طريق",  "ボーナス", "보너스", "奖励",  "ĐƯỜNG"};

// Second half of a two-part banner that starts with playBonus. The halves follow each language's
// word order, not the member names: English reads BONUS then ROAD, while French reads ROUTE then
// BONUS, and Spanish, Portuguese, Arabic and Vietnamese also put the road first. Neither list can
// therefore stand alone as the word for bonus or road.
const TextList AllLanguages::playRoad = {"ROAD",     "ДОРОГА", "BONUS", "STRECKE", "BONUS", "BÔNUS",
                                         "المكافأة", "ロード", "로드",  "之路",    "THƯỞNG"};

// Mirrors playYouLose in grammar as well as position: where one has a noun, such as VICTOIRE, the
// other has DÉFAITE, and GEWONNEN pairs with VERLOREN.
const TextList AllLanguages::playYouWin = {"YOU WIN",    "ПОБЕДА",      "VICTOIRE", "GEWONNEN",
                                           "HAS GANADO", "VOCÊ VENCEU", "لقد فزت",  "あなたの勝ち",
                                           "승리",       "你赢了",      "BẠN THẮNG"};

const TextList AllLanguages::playYouLose = {"YOU LOSE",    "ПОРАЖЕНИЕ",   "DÉFAITE",  "VERLOREN",
                                            "HAS PERDIDO", "VOCÊ PERDEU", "لقد خسرت", "あなたの負け",
                                            "패배",        "你输了",      "BẠN THUA"};

// Holds the bare word with no place for a number and only one form per language. Russian монет is
// the form used after 5 or 0, while 1 would call for монета and 2 for монеты.
const TextList AllLanguages::playCoins = {"coins", "монет",  "pièces", "Münzen", "monedas", "moedas",
                                          "عملة",  "コイン", "코인",   "金币",   "xu"};

// The ? marks where the number belongs, and each translation must keep exactly one, in the plain
// ASCII form even in Arabic. Its place varies, so the text cannot be built as prefix plus number:
// for 3 the English reads WIN 3 TIMES, the German 3 MAL GEWINNEN and the Russian ПОБЕД: 3.
const TextList AllLanguages::playWinXTimes = {
    "WIN ? TIMES", "ПОБЕД: ?", "GAGNEZ ? FOIS", "? MAL GEWINNEN", "GANA ? VECES", "VENÇA ? VEZES",
    "اربح ? مرات", "?回勝利",  "?회 승리",      "获胜?次",        "THẮNG ? LẦN"};

// Names the record itself, while otherNewHighScore announces that it was beaten: РЕКОРД here,
// НОВЫЙ РЕКОРД there.
const TextList AllLanguages::playHighScore = {"HIGH SCORE", "РЕКОРД",  "MEILLEUR SCORE", "HIGHSCORE",
                                              "RÉCORD",     "RECORDE", "أعلى نتيجة",     "ハイスコア",
                                              "최고 점수",  "最高分",  "ĐIỂM CAO"};

// First-run bonus and the swipe lessons.

const TextList AllLanguages::playBonusTitle = {"BONUS",  "БОНУС",    "BONUS",  "BONUS", "BONO",       "BÔNUS",
                                               "مكافأة", "ボーナス", "보너스", "奖励",  "PHẦN THƯỞNG"};

const TextList AllLanguages::playBonusButton = {"OKAY", "ХОРОШО", "OK",   "OK",   "VALE",  "OK",
                                                "حسنًا", "OK",     "확인", "好的", "ĐỒNG Ý"};

// The amount 5000 and the name Outspace SL are written into all eleven texts, not filled in, so a
// changed reward means eleven edits here. Every text has two color tags, and each needs its
// closing tag. Where a text spans several literals, the compiler joins them without adding
// anything, so the space at the end of a piece, as in "Outspace " before "SL", has to stay.
const TextList AllLanguages::playBonusContent = {
    "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the first "
    "time play.",
    "За первую игру ты получаешь <color=orange>5000</color> монет и открываешь <color=green>Outspace "
    "SL</color>.",
    "Pour votre première partie, vous recevez <color=orange>5000</color> pièces et débloquez le "
    "<color=green>Outspace SL</color>.",
    "Für dein erstes Spiel bekommst du <color=orange>5000</color> Münzen und schaltest das "
    "<color=green>Outspace SL</color> frei.",
    "Por tu primera partida recibes <color=orange>5000</color> monedas y desbloqueas el "
    "<color=green>Outspace SL</color>.",
    "Na sua primeira partida, você ganha <color=orange>5000</color> moedas e desbloqueia o "
    "<color=green>Outspace SL</color>.",
    "في أول لعبة لك تحصل على <color=orange>5000</color> عملة وتفتح <color=green>Outspace SL</color>.",
    "初めてのプレイで<color=orange>5000</color>コインを獲得し、<color=green>Outspace "
    "SL</color>がアンロックされます。",
    "첫 플레이 보상으로 <color=orange>5000</color>코인을 받고 <color=green>Outspace SL</color>이 잠금 "
    "해제됩니다.",
    "首次游戏即可获得<color=orange>5000</color>金币，并解锁<color=green>Outspace SL</color>。",
    "Lần đầu chơi, bạn nhận được <color=orange>5000</color> xu và mở khóa <color=green>Outspace SL</color>."};

// The four swipe lessons are whole sentences because more than the direction word changes between
// them. French has vers la gauche but vers le haut, and Korean uses 으로 after left and right but 로
// after up and down, so swapping one word in a shared pattern would give wrong grammar.
const TextList AllLanguages::playSwipeLeft = {
    "Swipe left",         "Проведи влево",          "Glissez vers la gauche",
    "Nach links wischen", "Desliza a la izquierda", "Deslize para a esquerda",
    "اسحب لليسار",        "左にスワイプ",           "왼쪽으로 스와이프",
    "向左滑动",           "Vuốt sang trái"};

const TextList AllLanguages::playSwipeRight = {"Swipe right",
                                               "Проведи вправо",
                                               "Glissez vers la droite",
                                               "Nach rechts wischen",
                                               "Desliza a la derecha",
                                               "Deslize para a direita",
                                               "اسحب لليمين",
                                               "右にスワイプ",
                                               "오른쪽으로 스와이프",
                                               "向右滑动",
                                               "Vuốt sang phải"};

const TextList AllLanguages::playSwipeUp = {
    "Swipe up",          "Проведи вверх", "Glissez vers le haut", "Nach oben wischen", "Desliza hacia arriba",
    "Deslize para cima", "اسحب للأعلى",   "上にスワイプ",         "위로 스와이프",     "向上滑动",
    "Vuốt lên"};

const TextList AllLanguages::playSwipeDown = {
    "Swipe down",          "Проведи вниз",       "Glissez vers le bas", "Nach unten wischen",
    "Desliza hacia abajo", "Deslize para baixo", "اسحب للأسفل",         "下にスワイプ",
    "아래로 스와이프",     "向下滑动",           "Vuốt xuống"};

// The \n forces two lines, and in every language the highlighted name falls on the second one.
// That name matches the hoverboard entry of otherNameItemBonus, so the player meets one term for
// the item; rename it in both places.
const TextList AllLanguages::playUseHoverboard = {
    "Double tap to\nuse <color=lime>HOVERBOARD</color>",
    "Коснись дважды,\nчтобы встать на <color=lime>ХОВЕРБОРД</color>",
    "Touchez deux fois pour\nutiliser le <color=lime>HOVERBOARD</color>",
    "Doppeltippen, um das\n<color=lime>HOVERBOARD</color> zu nutzen",
    "Toca dos veces para\nusar el <color=lime>HOVERBOARD</color>",
    "Toque duas vezes para\nusar o <color=lime>HOVERBOARD</color>",
    "انقر مرتين\nلاستخدام <color=lime>اللوح الطائر</color>",
    "ダブルタップで\n<color=lime>ホバーボード</color>を使おう",
    "두 번 탭하여\n<color=lime>호버보드</color> 사용",
    "双击屏幕\n使用<color=lime>悬浮滑板</color>",
    "Nhấn đúp để\ndùng <color=lime>VÁN TRƯỢT BAY</color>"};

// Here the highlighted name is on the first line and the instruction on the second. The vehicle's
// name is the one used in the headstart entry of otherInfoItemBonus, for example MOTO VOLANTE in
// French.
const TextList AllLanguages::playUseHoverbike = {
    "To use <color=lime>HOVERBIKE</color>\nTap the button with the icon",
    "Чтобы сесть на <color=lime>ХОВЕРБАЙК</color>,\nнажми кнопку со значком",
    "Pour utiliser la <color=lime>MOTO VOLANTE</color>,\ntouchez le bouton avec l'icône",
    "Um das <color=lime>HOVERBIKE</color> zu nutzen,\ntippe auf den Knopf mit dem Symbol",
    "Para usar la <color=lime>MOTO VOLADORA</color>,\ntoca el botón con el icono",
    "Para usar a <color=lime>MOTO VOADORA</color>,\ntoque no botão com o ícone",
    "لاستخدام <color=lime>الدراجة الطائرة</color>\nانقر على الزر الذي يحمل الأيقونة",
    "<color=lime>ホバーバイク</color>を使うには\nアイコンのボタンをタップ",
    "<color=lime>호버바이크</color>를 사용하려면\n아이콘 버튼을 탭하세요",
    "要使用<color=lime>悬浮摩托</color>\n请点击带图标的按钮",
    "Để dùng <color=lime>XE BAY</color>\nhãy nhấn nút có biểu tượng"};

// Only the call to start is tinted, so both color tags stay after the \n and the praise on the
// first line keeps the default color.
const TextList AllLanguages::playBeginMove = {"Gorgeous moves!\n<color=lime>Let's GO!</color>",
                                              "Отличные движения!\n<color=lime>Погнали!</color>",
                                              "Superbes mouvements !\n<color=lime>C'est parti !</color>",
                                              "Klasse Moves!\n<color=lime>Los geht's!</color>",
                                              "¡Movimientos geniales!\n<color=lime>¡VAMOS!</color>",
                                              "Movimentos incríveis!\n<color=lime>Vamos lá!</color>",
                                              "حركات رائعة!\n<color=lime>هيا بنا!</color>",
                                              "すばらしい動き！\n<color=lime>さあ、行こう！</color>",
                                              "멋진 움직임이에요!\n<color=lime>출발!</color>",
                                              "动作漂亮！\n<color=lime>出发吧！</color>",
                                              "Động tác tuyệt vời!\n<color=lime>Đi thôi!</color>"};

// Pause, save-me and countdown dialogs.

const TextList AllLanguages::playSaveMe = {"Save me!",  "Спаси меня!", "Sauvez-moi !", "Rette mich!",
                                           "¡Sálvame!", "Me salve!",   "أنقذني!",      "助けて！",
                                           "살려 줘!",  "救救我！",    "Cứu tôi với!"};

const TextList AllLanguages::playPaused = {"PAUSED", "ПАУЗА",   "PAUSE",     "PAUSE", "PAUSA", "PAUSADO",
                                           "إيقاف مؤقت", "一時停止", "일시 정지", "已暂停", "TẠM DỪNG"};

// Carries no ? or other placeholder, unlike playWinXTimes, so a remaining amount has to be shown
// next to this text, not inserted into it.
const TextList AllLanguages::playToGo = {"TO GO",      "ОСТАЛОСЬ", "RESTANTS", "NOCH",    "FALTAN", "FALTAM",
                                         "متبقية",     "あと",     "남음",     "还差",    "CÒN LẠI"};

// Has the same eleven texts as menuSetting but is a separate list, so an edit to one leaves the
// other unchanged.
const TextList AllLanguages::playSetting = {"SETTINGS", "НАСТРОЙКИ",     "PARAMÈTRES", "EINSTELLUNGEN",
                                            "AJUSTES",  "CONFIGURAÇÕES", "الإعدادات",  "設定",
                                            "설정",     "设置",          "CÀI ĐẶT"};

// Russian and German name the menu as the destination, while the other languages speak of home or
// the start page.
const TextList AllLanguages::playGoHome = {"HOME",     "В МЕНЮ", "ACCUEIL", "MENÜ", "INICIO",   "INÍCIO",
                                           "الرئيسية", "ホーム", "홈",      "主页", "TRANG CHỦ"};

// Like playToGo, it has no placeholder for the time left. With 3 beside it the English reads
// Resume in 3.
const TextList AllLanguages::playStartIn = {"Resume in",   "Продолжение через", "Reprise dans",   "Weiter in",
                                            "Reanudar en", "Retomar em",        "الاستئناف خلال", "再開まで",
                                            "재개까지",    "即将继续",          "Tiếp tục sau"};

const TextList AllLanguages::playKeyNeed = {"NEED KEYS:", "НУЖНЫ КЛЮЧИ:", "BESOIN CLÉS:",  "BRAUCHEN:",
                                            "NECESITAR:", "NECESSIDADE:", "مفاتيح تحتاج:", "ニーズ：",
                                            "요하다:",    "需要关键：",   "CHÌA KHÓA CẦN:"};

} // namespace zarnivo
