// Language list, the game's title and the texts built around it or around a game value.
#include "text/AllLanguages.h"
#include "text/InviteBonus.h"

#include <cstddef>

namespace zarnivo {

// A new name must also suit the words around it: the Korean ending 는 in kInforDetailTail fits a
// name that ends in a vowel.
const std::string AllLanguages::gameName = "Zarnivo";

// A language's position here is its index in each TextList. Inserting one in the middle shifts
// every later index, so append it and raise kLanguageCount.
const TextList AllLanguages::listLanguage = {"English", "Русский",   "Français",  "Deutsche",
                                             "Español", "Português", "عربى",      "日本語",
                                             "한국어",  "中文",      "Tiếng Việt"};

// Some of these differ from the ISO 639 codes: Arabic is SA, not ar, and Japanese is JP, not ja.
const TextList AllLanguages::listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT",
                                              "SA", "JP", "KR", "CN", "VN"};

const std::array<bool, kLanguageCount> AllLanguages::listSupport = {true, true, true, true, true, true,
                                                                    true, true, true, true, true};

namespace {

// Every entry reads head + middle + tail, with the same middle in every language.
TextList Compose(const TextList& head, const std::string& middle, const TextList& tail) {
    // A TextList{} is eleven empty strings, so passing one as head or tail simply drops that part.
    TextList out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = head[i] + middle + tail[i];
    return out;
}

// Each head opens the colour tag and a bracket that the tail at the same index closes. Japanese,
// Korean and Chinese say "per friend" before the number, so their tails leave it out.
const TextList kNoteInviteHead = {"Send out invitations to your friends <color=green>(",
                                  "Отправь приглашения друзьям <color=green>(",
                                  "Envoyez des invitations à vos amis <color=green>(",
                                  "Lade deine Freunde ein <color=green>(",
                                  "Envía invitaciones a tus amigos <color=green>(",
                                  "Envie convites para seus amigos <color=green>(",
                                  "أرسل دعوات إلى أصدقائك <color=green>(",
                                  "友だちを招待しよう<color=green>（1人につき",
                                  "친구들에게 초대장을 보내세요 <color=green>(친구 1명당 ",
                                  "向好友发送邀请<color=green>（每位好友",
                                  "Gửi lời mời đến bạn bè <color=green>("};
// Russian монет suits amounts such as 5 or 100 but not 2, so a new kCoinBonusInvite may need new
// wording here.
const TextList kNoteInviteTail = {
    " coins/ friend)</color>. The more friends you invite, the more coins you will get.",
    " монет за друга)</color>. Чем больше друзей пригласишь, тем больше монет получишь.",
    " pièces par ami)</color>. Plus vous invitez d'amis, plus vous gagnez de pièces.",
    " Münzen pro Freund)</color>. Je mehr Freunde du einlädst, desto mehr Münzen bekommst du.",
    " monedas por amigo)</color>. Cuantos más amigos invites, más monedas conseguirás.",
    " moedas por amigo)</color>. Quanto mais amigos você convidar, mais moedas vai ganhar.",
    " عملة لكل صديق)</color>. كلما دعوت أصدقاء أكثر، حصلت على عملات أكثر.",
    "コイン）</color>。たくさん招待するほど、もらえるコインも増えます。",
    "코인)</color>. 더 많은 친구를 초대할수록 더 많은 코인을 받을 수 있습니다.",
    "金币）</color>。邀请的好友越多，获得的金币就越多。",
    " xu/ người bạn)</color>. Mời càng nhiều bạn, bạn càng nhận được nhiều xu."};

const TextList kInforDetailTail = {" is a fun, addicting, endless running game.",
                                   " — весёлая и затягивающая бесконечная игра-раннер.",
                                   " est un jeu de course sans fin, amusant et addictif.",
                                   " ist ein lustiges Endlos-Laufspiel mit Suchtfaktor.",
                                   " es un juego de carreras sin fin, divertido y adictivo.",
                                   " é um jogo de corrida infinita divertido e viciante.",
                                   " لعبة جري لا نهائية ممتعة ومثيرة للإدمان.",
                                   "は、楽しくてやみつきになるエンドレスランゲームです。",
                                   "는 재미있고 중독성 있는 무한 달리기 게임입니다.",
                                   "是一款有趣又令人上瘾的无尽跑酷游戏。",
                                   " là một trò chơi chạy bất tận vui nhộn và gây nghiện."};

// The words between a score and the game's name. Japanese, Korean and Chinese finish the first
// sentence before the name and build the question around it.
const TextList kInforEndHead = {"points, in ", "очков в ",   "points dans ", "Punkte in ",
                                "puntos en ",  "pontos no ", "نقطة في ",     "点を獲得しました！",
                                "점! ",        "分！在",     "điểm trong "};
const TextList kInforEndTail = {", what about you?",
                                ". А ты сможешь больше?",
                                ", et vous ?",
                                " erreicht. Und du?",
                                ", ¿y tú?",
                                ". E você?",
                                "، ماذا عنك؟",
                                "で、あなたは何点取れる？",
                                "에서 당신의 점수는?",
                                "中，你能得多少分？",
                                ", còn bạn thì sao?"};

} // namespace

// These are built from gameName, so they stay in this file, below it: the order of
// initialisation is only fixed within one file.
const TextList AllLanguages::menuNoteInvite =
    Compose(kNoteInviteHead, std::to_string(kCoinBonusInvite), kNoteInviteTail);
const TextList AllLanguages::menuInforDetail = Compose(TextList{}, gameName, kInforDetailTail);
const TextList AllLanguages::menuInforEnd = Compose(kInforEndHead, gameName, kInforEndTail);
// With head and tail empty, each entry is the bare name; the list shape lets it be read by
// language index like the others.
const TextList AllLanguages::notifiTitle = Compose(TextList{}, gameName, TextList{});

// Returns a reference into the caller's list, so that list must outlive it. Both -1 and 11 give
// entry 0, while 10 gives Vietnamese.
const std::string& AllLanguages::Text(const TextList& list, int index) {
    if (index < 0 || index >= kLanguageCount) index = 0;
    return list[static_cast<std::size_t>(index)];
}

// Has no checked lookup like FontA, so a reader must test the index against its size.
std::vector<std::string> AllLanguages::listIconLang{"FlagEN", "FlagRU", "FlagFR", "FlagDE",
                                                    "FlagES", "FlagPT", "FlagSA", "FlagJP",
                                                    "FlagKR", "FlagCN", "FlagVN"};
// Entries 7, 8 and 9 use Noto CJK because DejaVu Sans lacks Chinese, Japanese and Korean glyphs;
// each takes its own regional cut, as shared Han characters are drawn differently by region.
std::vector<std::string> AllLanguages::listFontLangA{
    "DejaVuSans-Bold",     "DejaVuSans-Bold",     "DejaVuSans-Bold", "DejaVuSans-Bold",
    "DejaVuSans-Bold",     "DejaVuSans-Bold",     "DejaVuSans-Bold", "NotoSansCJK-JP-Bold",
    "NotoSansCJK-KR-Bold", "NotoSansCJK-SC-Bold", "DejaVuSans-Bold"};
std::vector<std::string> AllLanguages::listFontLangB{
    "DejaVuSans", "DejaVuSans",     "DejaVuSans",     "DejaVuSans",     "DejaVuSans", "DejaVuSans",
    "DejaVuSans", "NotoSansCJK-JP", "NotoSansCJK-KR", "NotoSansCJK-SC", "DejaVuSans"};

namespace {
// The bound is the vector's current size, not kLanguageCount, because the lists can be replaced:
// with three names, index 7 falls back to entry 0.
const std::string& Entry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    // Must come before the fallback, since an empty list has no entry 0 to return.
    if (list.empty()) return none;
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<std::size_t>(index)];
}
} // namespace

// The reference points into listFontLangA, so refilling that list can leave it dangling; copy the
// name to keep it.
const std::string& AllLanguages::FontA(int index) {
    return Entry(listFontLangA, index);
}

const std::string& AllLanguages::FontB(int index) {
    return Entry(listFontLangB, index);
}

} // namespace zarnivo
