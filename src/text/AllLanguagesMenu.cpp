// Main screen, missions, free rewards and social dialogs.
#include "text/AllLanguages.h"

namespace zarnivo {

// Loading and main screen.

const TextList AllLanguages::menuWaitMoment = {
    "Wait a moment...",     "Подождите минутку...", "Attendez un moment...", "Moment mal...",
    "Espera un momento...", "Espere um momento...", "...انتظر لحظة",         "ちょっと 待って...",
    "잠시 기다립니다...",   "稍等片刻...",          "Chờ giây lát..."};

// Entries are matched to languages by position alone, and the rows are just layout, so count
// entries, not lines. A twelfth entry does not compile, but a missing one does: the later texts
// move up one language and Vietnamese ends up empty. The Russian says "Let's run!", so entries
// need not be literal translations.
const TextList AllLanguages::menuTapToPlay = {
    "Tap to play",         "Побежали!",        "Appuyez pour jouer", "Tippen sie spielen",
    "Toque para jugar",    "Toque para jogar", "انقر للعب",          "タップして 再生する",
    "재생하려면 탭하세요", "点击播放",         "Táp để chơi"};

// Names both rewards at once. Keep the nouns in step with menuGetKeys and menuGetHoverboard, which
// use the same words in each language.
const TextList AllLanguages::menuGetFree = {"Get free Keys, Hoverboard",
                                            "Бесплатные ключи и ховерборд",
                                            "Clés et hoverboard gratuits",
                                            "Gratis Schlüssel und Hoverboard",
                                            "Llaves y hoverboard gratis",
                                            "Chaves e hoverboard grátis",
                                            "احصل على مفاتيح ولوح طائر مجانًا",
                                            "カギとホバーボードを無料でゲット",
                                            "무료 열쇠, 호버보드 받기",
                                            "免费获取钥匙和悬浮滑板",
                                            "Nhận Chìa khóa, Ván trượt bay miễn phí"};

// The capitals are typed into the strings. Most entries say "ranking" rather than translate "top
// run"; Russian says "records" and Arabic "the best".
const TextList AllLanguages::menuTopRun = {"TOP RUN",       "РЕКОРДЫ", "CLASSEMENT",   "BESTENLISTE",
                                           "CLASIFICACIÓN", "RANKING", "الأفضل",       "ランキング",
                                           "랭킹",          "排行榜",  "BẢNG XẾP HẠNG"};

// Vietnamese uses the word for "character" where the other languages say "hero".
const TextList AllLanguages::menuHero = {"HERO",  "ГЕРОЙ",    "HÉROS", "HELD", "HÉROE",   "HERÓI",
                                         "البطل", "ヒーロー", "영웅",  "英雄", "NHÂN VẬT"};

// English and German are both "SHOP", yet each needs its own entry because the index picks the
// language.
const TextList AllLanguages::menuShop = {"SHOP",   "МАГАЗИН",  "BOUTIQUE", "SHOP", "TIENDA",  "LOJA",
                                         "المتجر", "ショップ", "상점",     "商店", "CỬA HÀNG"};

// "ONLINE" stands at 0, 3 and 5 for English, German and Portuguese; dropping a repeat would shift
// the languages after it.
const TextList AllLanguages::menuOnline = {"ONLINE",   "ОНЛАЙН", "EN LIGNE",  "ONLINE",
                                           "EN LÍNEA", "ONLINE", "أونلاين",   "オンライン",
                                           "온라인",   "在线",   "TRỰC TUYẾN"};

// The Chinese entry says "start the game" rather than just "play".
const TextList AllLanguages::menuPlay = {"PLAY", "ИГРАТЬ", "JOUER",  "SPIELEN",  "JUGAR", "JOGAR",
                                         "العب", "プレイ", "플레이", "开始游戏", "CHƠI"};

// Lengths run from 4 characters in Chinese to 23 in French, so test a layout change with both.
const TextList AllLanguages::menuFindOpponents = {
    "FIND OPPONENTS",      "НАЙТИ СОПЕРНИКОВ", "TROUVER DES ADVERSAIRES", "GEGNER SUCHEN", "BUSCAR RIVALES",
    "ENCONTRAR OPONENTES", "ابحث عن منافسين",  "対戦相手を探す",          "상대 찾기",     "寻找对手",
    "TÌM ĐỐI THỦ"};

// The text says "share", whatever the member's name suggests, and uses the same word for it as
// menuShare in each language. Change the two together.
const TextList AllLanguages::menuUpVideo = {"SHARE VIDEO",    "ПОДЕЛИТЬСЯ ВИДЕО", "PARTAGER LA VIDÉO",
                                            "VIDEO TEILEN",   "COMPARTIR VÍDEO",  "COMPARTILHAR VÍDEO",
                                            "مشاركة الفيديو", "動画をシェア",     "동영상 공유",
                                            "分享视频",       "CHIA SẺ VIDEO"};

// Written with an initial capital where the script has one, like menuCancel, unlike the page names
// above, which are in full capitals.
const TextList AllLanguages::menuApply = {"Apply",   "Применить", "Appliquer", "Übernehmen",
                                          "Aplicar", "Aplicar",   "تطبيق",     "適用",
                                          "적용",    "应用",      "Áp dụng"};

// Spanish and Portuguese share "Cancelar", just as they share "Aplicar" in menuApply; both entries
// are still needed to keep the positions.
const TextList AllLanguages::menuCancel = {"Cancel",   "Отмена",   "Annuler", "Abbrechen",
                                           "Cancelar", "Cancelar", "إلغاء",   "キャンセル",
                                           "취소",     "取消",     "Hủy"};

// Mission and challenge dialogs.

const TextList AllLanguages::menuMissions = {"MISSIONS", "ЗАДАНИЯ", "MISSIONS", "MISSIONEN",
                                             "MISIONES", "MISSÕES", "المهام",   "ミッション",
                                             "미션",     "任务",    "NHIỆM VỤ"};

// German is the longest entry at 15 letters, against two characters in Chinese. The same nouns
// return in menuNoChallenge, so a changed term has to be changed there too.
const TextList AllLanguages::menuChallenge = {"CHALLENGE", "ИСПЫТАНИЕ", "DÉFI",     "HERAUSFORDERUNG",
                                              "DESAFÍO",   "DESAFIO",   "التحدي",   "チャレンジ",
                                              "챌린지",    "挑战",      "THỬ THÁCH"};

// The forms of address are chosen per language: Russian and German use the familiar form, French
// the polite one. The long notes below keep to the same choice, so a reworded title should as
// well.
const TextList AllLanguages::menuTitleMissions = {
    "Collect items",  "Собери предметы", "Collectez des objets", "Sammle Gegenstände",
    "Recoge objetos", "Colete itens",    "اجمع العناصر",         "アイテムを集めよう",
    "아이템 모으기",  "收集道具",        "Thu thập vật phẩm"};

// Uses the same verb as menuTitleMissions in each language and changes just the object, from items
// to letters, so that the two titles read as a pair.
const TextList AllLanguages::menuTitleChallenge = {
    "Collect letters", "Собери буквы",  "Collectez des lettres", "Sammle Buchstaben",
    "Recoge letras",   "Colete letras", "اجمع الحروف",           "文字を集めよう",
    "글자 모으기",     "收集字母",      "Thu thập chữ cái"};

// Stored as whole phrases because "no" changes with the noun: French has "Aucune mission" but
// "Aucun défi", and Portuguese "Nenhuma missão" but "Nenhum desafio". A shared "no" joined to
// menuMissions would come out wrong.
const TextList AllLanguages::menuNoMissions = {
    "No missions",     "Нет заданий",    "Aucune mission",   "Keine Missionen",
    "No hay misiones", "Nenhuma missão", "لا توجد مهام",     "ミッションはありません",
    "미션 없음",       "暂无任务",       "Không có nhiệm vụ"};

// English, German and Portuguese use the singular here, while Russian and Spanish use the plural,
// so the number cannot be copied from one language to another.
const TextList AllLanguages::menuNoChallenge = {
    "No challenge",    "Нет испытаний",  "Aucun défi",        "Keine Herausforderung",
    "No hay desafíos", "Nenhum desafio", "لا توجد تحديات",    "チャレンジはありません",
    "챌린지 없음",     "暂无挑战",       "Không có thử thách"};

// Neighbouring literals are joined with nothing between them, so a split between words needs its
// space kept inside the quotes, as after "neccessary ". The Japanese text is split inside a word
// and must have no space there. A comma belongs at the end of an entry, not of a piece: one after
// an inner piece would start a new entry and make the list too long to compile. The text says the
// gift is shown above, so it has to be displayed below the gift.
const TextList AllLanguages::menuNoteMissions = {
    "While running, you will see different items on your way. Pick them up, if you collect the neccessary "
    "number, you will be rewarded with the gift as shown above.",
    "Во время бега ты увидишь на пути разные предметы. Собирай их: если соберёшь нужное количество, получишь "
    "подарок, показанный выше.",
    "Pendant votre course, vous verrez différents objets sur votre chemin. Ramassez-les : si vous en "
    "collectez le nombre nécessaire, vous recevrez le cadeau indiqué ci-dessus.",
    "Beim Laufen siehst du verschiedene Gegenstände auf deinem Weg. Sammle sie ein: Hast du die nötige "
    "Anzahl beisammen, erhältst du das oben gezeigte Geschenk.",
    "Mientras corres, verás distintos objetos en tu camino. Recógelos: si reúnes la cantidad necesaria, "
    "recibirás el regalo que se muestra arriba.",
    "Durante a corrida, você verá vários itens pelo caminho. Pegue-os: se coletar a quantidade necessária, "
    "você ganhará o presente mostrado acima.",
    "أثناء الجري سترى عناصر مختلفة في طريقك. اجمعها، وإذا جمعت العدد المطلوب فستحصل على الهدية الموضحة "
    "أعلاه.",
    "走っていると、道の途中にいろいろなアイテムが現れます。拾い集めて必要な数に達すると、上に表示されたプレゼ"
    "ントがもらえます。",
    "달리는 동안 길 위에서 다양한 아이템을 보게 됩니다. 아이템을 주워 필요한 개수를 모으면 위에 표시된 "
    "선물을 받을 수 있습니다.",
    "奔跑时，你会在路上看到各种道具。把它们捡起来，收集到所需数量后，即可获得上方显示的礼物。",
    "Khi chạy, bạn sẽ thấy nhiều vật phẩm khác nhau trên đường. Hãy nhặt chúng, nếu thu thập đủ số lượng cần "
    "thiết, bạn sẽ nhận được phần quà như hình trên."};

// Refers to "the word above" without naming it, so the challenge word can change while this text
// stays as it is, provided the word is displayed above the note. It promises a random gift, where
// menuNoteMissions promises the one that is shown. The split rules are the same: the Japanese text
// again breaks inside a word.
const TextList AllLanguages::menuNoteChallenge = {
    "While running, you will see the alphabet shown on the road. Pick them up, if you collect the full "
    "letters in the word above, you will be rewarded with a random gift.",
    "Во время бега на дороге будут появляться буквы. Собирай их: если соберёшь все буквы слова, указанного "
    "выше, получишь случайный подарок.",
    "Pendant votre course, des lettres apparaîtront sur la route. Ramassez-les : si vous collectez toutes "
    "les lettres du mot ci-dessus, vous recevrez un cadeau surprise.",
    "Beim Laufen erscheinen Buchstaben auf der Straße. Sammle sie ein: Hast du alle Buchstaben des Wortes "
    "oben beisammen, erhältst du ein zufälliges Geschenk.",
    "Mientras corres, verás letras en la carretera. Recógelas: si reúnes todas las letras de la palabra de "
    "arriba, recibirás un regalo aleatorio.",
    "Durante a corrida, você verá letras na estrada. Pegue-as: se coletar todas as letras da palavra acima, "
    "você ganhará um presente aleatório.",
    "أثناء الجري سترى حروفًا على الطريق. اجمعها، وإذا جمعت كل حروف الكلمة الموضحة أعلاه فستحصل على هدية "
    "عشوائية.",
    "走っていると、道路にアルファベットが現れます。拾い集めて上の単語の文字をすべてそろえると、ランダムなプレ"
    "ゼントがもらえます。",
    "달리는 동안 도로 위에 알파벳이 나타납니다. 글자를 주워 위 단어의 모든 글자를 모으면 무작위 선물을 받을 "
    "수 있습니다.",
    "奔跑时，你会在路上看到字母。把它们捡起来，集齐上方单词的所有字母后，即可获得一份随机礼物。",
    "Khi chạy, bạn sẽ thấy các chữ cái xuất hiện trên đường. Hãy nhặt chúng, nếu thu thập đủ các chữ cái của "
    "từ phía trên, bạn sẽ nhận được một phần quà ngẫu nhiên."};

// Free keys and hoverboards for watching an advertisement.

const TextList AllLanguages::menuGetHoverboard = {
    "GET HOVERBOARD",       "ПОЛУЧИТЬ ХОВЕРБОРД", "OBTENIR UN HOVERBOARD", "HOVERBOARD HOLEN",
    "CONSEGUIR HOVERBOARD", "GANHAR HOVERBOARD",  "احصل على لوح طائر",     "ホバーボードをゲット",
    "호버보드 받기",        "获取悬浮滑板",       "NHẬN VÁN TRƯỢT BAY"};

// Built on the same verb as menuGetHoverboard in each language. No amount is named, which fits
// RewardKeysSkis, where the number of keys is drawn when the reward is paid.
const TextList AllLanguages::menuGetKeys = {"GET KEYS",        "ПОЛУЧИТЬ КЛЮЧИ",   "OBTENIR DES CLÉS",
                                            "SCHLÜSSEL HOLEN", "CONSEGUIR LLAVES", "GANHAR CHAVES",
                                            "احصل على مفاتيح", "カギをゲット",     "열쇠 받기",
                                            "获取钥匙",        "NHẬN CHÌA KHÓA"};

// The colour tags are markup, not text: the tag and the colour name stay in English in each
// translation, and each opening tag needs its closing one. Just the item's name is coloured. The
// words "button below" tie the note to a place above the button.
const TextList AllLanguages::menuNoteHoverboard = {
    "Click the button below to get free <color=green>HOVERBOARD</color>.",
    "Нажми кнопку ниже, чтобы бесплатно получить <color=green>ХОВЕРБОРД</color>.",
    "Touchez le bouton ci-dessous pour obtenir un <color=green>HOVERBOARD</color> gratuit.",
    "Tippe auf den Knopf unten, um ein <color=green>HOVERBOARD</color> gratis zu bekommen.",
    "Pulsa el botón de abajo para conseguir un <color=green>HOVERBOARD</color> gratis.",
    "Toque no botão abaixo para ganhar um <color=green>HOVERBOARD</color> grátis.",
    "انقر على الزر أدناه للحصول على <color=green>لوح طائر</color> مجانًا.",
    "下のボタンをタップして、<color=green>ホバーボード</color>を無料でゲットしよう。",
    "아래 버튼을 눌러 <color=green>호버보드</color>를 무료로 받으세요.",
    "点击下方按钮，免费获取<color=green>悬浮滑板</color>。",
    "Nhấn nút bên dưới để nhận <color=green>VÁN TRƯỢT BAY</color> miễn phí."};

// Same sentence as menuNoteHoverboard, but with orange for the keys instead of green. The coloured
// word falls at a different place in each language, near the start in Japanese and near the end in
// French, so the tags are written into each translation rather than added around it by code.
const TextList AllLanguages::menuNoteKeys = {
    "Click the button below to get free <color=orange>KEYS</color>.",
    "Нажми кнопку ниже, чтобы бесплатно получить <color=orange>КЛЮЧИ</color>.",
    "Touchez le bouton ci-dessous pour obtenir des <color=orange>CLÉS</color> gratuites.",
    "Tippe auf den Knopf unten, um <color=orange>SCHLÜSSEL</color> gratis zu bekommen.",
    "Pulsa el botón de abajo para conseguir <color=orange>LLAVES</color> gratis.",
    "Toque no botão abaixo para ganhar <color=orange>CHAVES</color> grátis.",
    "انقر على الزر أدناه للحصول على <color=orange>مفاتيح</color> مجانًا.",
    "下のボタンをタップして、<color=orange>カギ</color>を無料でゲットしよう。",
    "아래 버튼을 눌러 <color=orange>열쇠</color>를 무료로 받으세요.",
    "点击下方按钮，免费获取<color=orange>钥匙</color>。",
    "Nhấn nút bên dưới để nhận <color=orange>CHÌA KHÓA</color> miễn phí."};

// Punctuation follows each language: French puts a space before the exclamation mark, Spanish
// opens with an inverted one, and Japanese and Chinese use the full-width form. Keep these when
// editing, as they are not typing slips.
const TextList AllLanguages::menuPleaseWait = {"Please wait!",   "Подождите!",          "Patientez !",
                                               "Bitte warten!",  "¡Espera, por favor!", "Aguarde!",
                                               "يرجى الانتظار!", "お待ちください！",    "잠시 기다려 주세요!",
                                               "请稍候！",       "Vui lòng chờ!"};

// Russian, French, German, Spanish and Portuguese just say "watch", while the remaining entries
// also mention the click or tap.
const TextList AllLanguages::menuClickView = {"Click view",  "Смотреть", "Regarder",      "Ansehen",
                                              "Ver vídeo",   "Assistir", "انقر للمشاهدة", "タップして視聴",
                                              "눌러서 시청", "点击观看", "Nhấn để xem"};

// Share, invite and rate dialogs, and the texts posted to the social network.

const TextList AllLanguages::menuShare = {"SHARE",     "ПОДЕЛИТЬСЯ",   "PARTAGER", "TEILEN",
                                          "COMPARTIR", "COMPARTILHAR", "مشاركة",   "シェア",
                                          "공유",      "分享",         "CHIA SẺ"};

// Adds "now" to the wording of menuShare in each language except Russian, where the button and the
// heading are the same word.
const TextList AllLanguages::menuButtonShare = {"SHARE NOW",    "ПОДЕЛИТЬСЯ",      "PARTAGER MAINTENANT",
                                                "JETZT TEILEN", "COMPARTIR AHORA", "COMPARTILHAR AGORA",
                                                "شارك الآن",    "今すぐシェア",    "지금 공유",
                                                "立即分享",     "CHIA SẺ NGAY"};

// The name "Stela" is typed into each entry in Latin letters, so renaming it means editing all
// eleven. The Japanese literal is split in the middle of the closing tag: "</" and "color>" join
// into "</color>", and a space or comma between the pieces would break the tag or the list. This
// text just makes the promise; nothing in it unlocks anything.
const TextList AllLanguages::menuNoteShare = {
    "Share this game with your friends on your Facebook page to unlock <color=green>Stela</color> for free.",
    "Поделись игрой с друзьями на своей странице в Facebook и бесплатно открой <color=green>Stela</color>.",
    "Partagez ce jeu avec vos amis sur votre page Facebook pour débloquer <color=green>Stela</color> "
    "gratuitement.",
    "Teile dieses Spiel mit deinen Freunden auf deiner Facebook-Seite und schalte <color=green>Stela</color> "
    "gratis frei.",
    "Comparte este juego con tus amigos en tu página de Facebook para desbloquear a "
    "<color=green>Stela</color> gratis.",
    "Compartilhe este jogo com seus amigos na sua página do Facebook para desbloquear "
    "<color=green>Stela</color> de graça.",
    "شارك هذه اللعبة مع أصدقائك على صفحتك في فيسبوك لفتح <color=green>Stela</color> مجانًا.",
    "Facebookページでこのゲームを友だちにシェアすると、<color=green>Stela</"
    "color>が無料でアンロックされます。",
    "Facebook 페이지에서 친구들에게 이 게임을 공유하고 <color=green>Stela</color>를 무료로 잠금 해제하세요.",
    "在你的 Facebook 主页上与好友分享本游戏，即可免费解锁<color=green>Stela</color>。",
    "Chia sẻ trò chơi này với bạn bè trên trang Facebook của bạn để mở khóa <color=green>Stela</color> miễn "
    "phí."};

// The longer text that goes with this heading, menuNoteInvite, is not among these lists: it is
// composed in AllLanguages.cpp because it contains the number kCoinBonusInvite.
const TextList AllLanguages::menuInvite = {"INVITE",  "ПРИГЛАСИТЬ", "INVITER", "EINLADEN",
                                           "INVITAR", "CONVIDAR",   "دعوة",    "招待",
                                           "초대",    "邀请",       "MỜI"};

// As with menuButtonShare, the Russian entry repeats the heading while the other languages add
// "now". The coin amount is left to menuNoteInvite, so a change of the bonus does not touch this
// list.
const TextList AllLanguages::menuButtonInvite = {
    "INVITE NOW", "ПРИГЛАСИТЬ", "INVITER MAINTENANT", "JETZT EINLADEN", "INVITAR AHORA", "CONVIDAR AGORA",
    "ادعُ الآن",   "今すぐ招待", "지금 초대",          "立即邀请",       "MỜI NGAY"};

// The heading is the noun "review", although the member is called rate; the verb for rating is in
// menuButtonRate.
const TextList AllLanguages::menuRate = {"REVIEW", "ОТЗЫВ",    "AVIS", "BEWERTUNG", "RESEÑA",  "AVALIAÇÃO",
                                         "مراجعة", "レビュー", "리뷰", "评价",      "ĐÁNH GIÁ"};

// The verb here is the one highlighted in menuNoteRate. Change both together, or the note will
// point to a word that the button does not show.
const TextList AllLanguages::menuButtonRate = {"RATE",      "ОЦЕНИТЬ", "NOTER",    "BEWERTEN",
                                               "CALIFICAR", "AVALIAR", "قيّم",      "評価する",
                                               "평가하기",  "评分",    "CHẤM ĐIỂM"};

// Each entry opens with the coloured verb from menuButtonRate, put into the form the sentence
// needs: the button has "NOTER" and the note "Notez". That is why the word is typed again here
// instead of being inserted from the button's list.
const TextList AllLanguages::menuNoteRate = {
    "<color=green>Rate</color> and review.",
    "<color=green>Оцени</color> игру и оставь отзыв.",
    "<color=green>Notez</color> le jeu et donnez votre avis.",
    "<color=green>Bewerte</color> das Spiel und schreib eine Rezension.",
    "<color=green>Califica</color> el juego y deja tu reseña.",
    "<color=green>Avalie</color> o jogo e deixe seu comentário.",
    "<color=green>قيّم</color> اللعبة واكتب مراجعتك.",
    "<color=green>評価</color>とレビューをお願いします。",
    "<color=green>평가</color>하고 리뷰를 남겨 주세요.",
    "<color=green>评分</color>并发表评价。",
    "<color=green>Chấm điểm</color> và đánh giá."};

// The opening of a sentence that menuInforEnd finishes after the score. With 500 points the German
// reads "Ich habe 500 Punkte in Zarnivo erreicht. Und du?", its verb coming after the game's name,
// so neither half can be reworded alone. There is no space at the end here and none at the start
// of menuInforEnd, so spaces around the score must come from the code that joins them.
const TextList AllLanguages::menuInforStart = {"I scored",      "Я набрал", "J'ai marqué",    "Ich habe",
                                               "He conseguido", "Eu fiz",   "لقد أحرزت",      "私は",
                                               "내 점수는",     "我得了",   "Tôi đã ghi được"};

// Says "this game" without its name, so it is a plain list that does not depend on gameName and
// can stay in this file. Putting the name in would mean composing it in AllLanguages.cpp, below
// gameName, where the order of initialisation is fixed.
const TextList AllLanguages::menuMessageInvite = {
    "Come play this great game!",          "Сыграй в эту классную игру!",
    "Venez jouer à ce super jeu !",        "Komm und spiel dieses tolle Spiel!",
    "¡Ven a jugar a este juegazo!",        "Venha jogar este jogo incrível!",
    "تعال والعب هذه اللعبة الرائعة!",      "この最高のゲームで一緒に遊ぼう！",
    "이 멋진 게임을 함께 즐겨요!",         "快来玩这款超棒的游戏！",
    "Hãy đến chơi trò chơi tuyệt vời này!"};

// Names the friends as well, where menuInvite has just the verb or noun, so the two are not
// interchangeable: this one is longer, at 18 characters in Russian against 10 there.
const TextList AllLanguages::menuTitleInvite = {"INVITE FRIENDS",   "ПРИГЛАСИТЬ ДРУЗЕЙ", "INVITER DES AMIS",
                                                "FREUNDE EINLADEN", "INVITAR AMIGOS",    "CONVIDAR AMIGOS",
                                                "دعوة الأصدقاء",    "友だちを招待",      "친구 초대",
                                                "邀请好友",         "MỜI BẠN BÈ"};

} // namespace zarnivo
