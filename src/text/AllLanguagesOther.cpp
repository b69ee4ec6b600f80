// High-score page, mystery box and reminders.
#include "text/AllLanguages.h"

namespace zarnivo {

// High-score page and mystery box.

const TextList AllLanguages::otherNewHighScore = {
    "NEW HIGH SCORE", "НОВЫЙ РЕКОРД", "NOUVEAU RECORD",     "NEUER HIGHSCORE",
    "NUEVO RÉCORD",   "NOVO RECORDE", "نتيجة قياسية جديدة", "ハイスコア更新",
    "신기록",         "新纪录",       "KỶ LỤC MỚI"};

// Entries stand in the order English, Russian, French, German, Spanish, Portuguese, Arabic,
// Japanese, Korean, Chinese, Vietnamese, so counting from 0 the German text is entry 3 and the
// Vietnamese one entry 10. Only the position ties a text to its language. Each entry but the last
// needs its comma, because C++ joins neighbouring literals: without the one after "Tap to
// continue", entry 0 would hold the English and Russian texts together, ten entries would remain,
// and every language from French on would sit one place too early.
const TextList AllLanguages::otherTapContinue = {"Tap to continue",
                                                 "Коснись, чтобы продолжить",
                                                 "Touchez pour continuer",
                                                 "Tippen zum Fortfahren",
                                                 "Toca para continuar",
                                                 "Toque para continuar",
                                                 "انقر للمتابعة",
                                                 "タップして続ける",
                                                 "탭하여 계속",
                                                 "点击继续",
                                                 "Chạm để tiếp tục"};

// Each language opens with the same tap wording as in otherTapContinue, such as Tippen zum or
// タップして, so a change there belongs in both lists. The exclamation mark is part of the text because
// its form depends on the language: Spanish also opens with ¡, French has a space before the mark,
// and Japanese and Chinese use the full-width ！. A mark appended by a caller would appear twice.
// The literals hold bytes, not letters: in UTF-8 the 7 letters of Коснись take 14 bytes, so
// cutting a text by byte count can split a letter.
const TextList AllLanguages::otherTapOpen = {"Tap to open!",
                                             "Коснись, чтобы открыть!",
                                             "Touchez pour ouvrir !",
                                             "Tippen zum Öffnen!",
                                             "¡Toca para abrir!",
                                             "Toque para abrir!",
                                             "انقر للفتح!",
                                             "タップして開けよう！",
                                             "탭하여 열기!",
                                             "点击打开！",
                                             "Chạm để mở!"};

// Mystery-box rewards by reward kind.

const std::vector<TextList> AllLanguages::otherNameItemBonus = {
    TextList{"COIN PACKAGE", "НАБОР МОНЕТ", "LOT DE PIÈCES", "MÜNZPAKET", "PAQUETE DE MONEDAS",
             "PACOTE DE MOEDAS", "حزمة عملات", "コインパック", "코인 패키지", "金币礼包", "GÓI XU"},
    TextList{"KEY PACKAGE", "НАБОР КЛЮЧЕЙ", "LOT DE CLÉS", "SCHLÜSSELPAKET", "PAQUETE DE LLAVES",
             "PACOTE DE CHAVES", "حزمة مفاتيح", "カギパック", "열쇠 패키지", "钥匙礼包", "GÓI CHÌA KHÓA"},
    TextList{"HOVERBOARD", "ХОВЕРБОРД", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD",
             "اللوح الطائر", "ホバーボード", "호버보드", "悬浮滑板", "VÁN TRƯỢT BAY"},
    TextList{"HEADSTART", "УСКОРЕННЫЙ СТАРТ", "DÉPART ÉCLAIR", "BLITZSTART", "SALIDA RÁPIDA",
             "LARGADA RÁPIDA", "انطلاقة سريعة", "ヘッドスタート", "헤드 스타트", "冲刺起跑",
             "KHỞI ĐẦU NHANH"},
    TextList{"SCOREBOOSTER", "УСИЛИТЕЛЬ ОЧКОВ", "BOOST DE SCORE", "PUNKTE-BOOSTER", "POTENCIADOR DE PUNTOS",
             "TURBO DE PONTOS", "معزز النقاط", "スコアブースター", "점수 부스터", "分数加成", "TĂNG ĐIỂM"},
};

// Runs parallel to otherNameItemBonus: one index gives a reward's name there and its description
// here, with 0 for coins, 1 for keys, 2 for the hoverboard, 3 for the headstart and 4 for the
// scorebooster. A reward added, removed or moved in one vector needs the same change in the other,
// as the compiler does not compare their lengths or order. Valid indexes are 0 to 4, and
// operator[] on a vector does not check them. Both vectors are filled during static
// initialization, so static initializers in other source files cannot rely on finding them ready.
const std::vector<TextList> AllLanguages::otherInfoItemBonus = {
    TextList{
        "You can use it to shop for items and upgrades.", "Трать монеты на предметы и улучшения в магазине.",
        "Utilisez-les pour acheter des objets et des améliorations.",
        "Damit kannst du Gegenstände und Upgrades kaufen.", "Úsalas para comprar objetos y mejoras.",
        "Use-as para comprar itens e melhorias.", "يمكنك استخدامها لشراء العناصر والترقيات.",
        "アイテムやアップグレードの購入に使えます。", "아이템과 업그레이드를 구매하는 데 사용할 수 있습니다.",
        "可用于购买道具和升级。", "Bạn có thể dùng để mua vật phẩm và nâng cấp."},
    TextList{"Helps you revive when you crash.", "Помогают продолжить забег после столкновения.",
             "Vous permettent de repartir après un accident.",
             "Helfen dir, nach einem Unfall weiterzulaufen.", "Te ayudan a revivir cuando chocas.",
             "Ajudam você a reviver quando bater.", "تساعدك على النهوض من جديد عند الاصطدام.",
             "クラッシュしたときに復活できます。", "충돌했을 때 부활할 수 있게 해 줍니다.",
             "撞车时可以帮你复活。", "Giúp bạn hồi sinh khi bị va chạm."},
    TextList{"Double-click to use when you are running.", "Коснись дважды во время бега, чтобы использовать.",
             "Touchez deux fois pendant la course pour l'utiliser.",
             "Doppeltippe während des Laufens, um es zu nutzen.",
             "Toca dos veces mientras corres para usarlo.", "Toque duas vezes durante a corrida para usar.",
             "انقر مرتين أثناء الجري لاستخدامه.", "走っている間にダブルタップで使えます。",
             "달리는 중에 두 번 탭하여 사용하세요.", "奔跑时双击即可使用。",
             "Nhấn đúp khi đang chạy để sử dụng."},
    TextList{"Lets you use HOVERBIKE at any time.", "Позволяет в любой момент сесть на ХОВЕРБАЙК.",
             "Permet d'utiliser la MOTO VOLANTE à tout moment.",
             "Damit kannst du jederzeit das HOVERBIKE nutzen.",
             "Te permite usar la MOTO VOLADORA en cualquier momento.",
             "Permite usar a MOTO VOADORA a qualquer momento.", "يتيح لك استخدام الدراجة الطائرة في أي وقت.",
             "いつでもホバーバイクを使えます。", "언제든지 호버바이크를 사용할 수 있습니다.",
             "可随时使用悬浮摩托。", "Cho phép bạn dùng XE BAY bất cứ lúc nào."},
    TextList{"Boost your score on the go.", "Увеличивай очки прямо на бегу.",
             "Augmentez votre score en pleine course.", "Steigere deine Punkte unterwegs.",
             "Aumenta tu puntuación sobre la marcha.", "Aumente sua pontuação durante a corrida.",
             "عزّز نقاطك أثناء الجري.", "走りながらスコアをアップ。", "달리면서 점수를 올리세요.",
             "奔跑途中提升分数。", "Tăng điểm ngay khi đang chạy."},
};

// Reminder notifications.

const TextList AllLanguages::notifiContent = {
    "You can be the best! Hurry back and put your skills at test!",
    "Ты можешь стать лучшим! Скорее возвращайся и испытай свои силы!",
    "Vous pouvez être le meilleur ! Revenez vite mettre vos talents à l'épreuve !",
    "Du kannst der Beste sein! Komm schnell zurück und stell dein Können auf die Probe!",
    "¡Puedes ser el mejor! ¡Vuelve pronto y pon a prueba tus habilidades!",
    "Você pode ser o melhor! Volte logo e coloque suas habilidades à prova!",
    "يمكنك أن تكون الأفضل! عُد سريعًا واختبر مهاراتك!",
    "あなたならトップになれる！今すぐ戻って腕前を試そう！",
    "당신이 최고가 될 수 있어요! 어서 돌아와 실력을 시험해 보세요!",
    "你可以成为最强者！快回来检验你的技术吧！",
    "Bạn có thể là người giỏi nhất! Mau quay lại và thử thách kỹ năng của mình!"};

} // namespace zarnivo
