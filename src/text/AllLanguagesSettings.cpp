// Settings dialog.
#include "text/AllLanguages.h"

namespace zarnivo {

// Settings dialog: captions and the values of the settings.

const TextList AllLanguages::menuSetting = {"SETTINGS", "НАСТРОЙКИ",     "PARAMÈTRES", "EINSTELLUNGEN",
                                            "AJUSTES",  "CONFIGURAÇÕES", "الإعدادات",  "設定",
                                            "설정",     "设置",          "CÀI ĐẶT"};

// Holds the word for language in each language, not the names of the languages a player can
// choose.
const TextList AllLanguages::menuLanguage = {"LANGUAGE", "ЯЗЫК", "LANGUE", "SPRACHE", "IDIOMA",  "IDIOMA",
                                             "اللغة",    "言語", "언어",   "语言",    "NGÔN NGỮ"};

// Japanese uses the short form BGM, and menuMusicVolume builds on it with BGMの音量, so the two
// should keep the same term.
const TextList AllLanguages::menuBGMusic = {
    "BACKGROUND MUSIC", "ФОНОВАЯ МУЗЫКА",  "MUSIQUE DE FOND", "HINTERGRUNDMUSIK",
    "MÚSICA DE FONDO",  "MÚSICA DE FUNDO", "موسيقى الخلفية",  "BGM",
    "배경 음악",        "背景音乐",        "NHẠC NỀN"};

// The noun for sounds returns in menuSoundVolume, for example 効果音 in 効果音の音量, which lets the player
// connect the setting with its volume.
const TextList AllLanguages::menuActionSound = {
    "GAME SOUNDS",  "ЗВУКИ ИГРЫ", "SONS DU JEU", "SOUNDEFFEKTE", "SONIDOS DEL JUEGO", "SONS DO JOGO",
    "أصوات اللعبة", "効果音",     "게임 효과음", "游戏音效",     "ÂM THANH TRÒ CHƠI"};

// In Arabic this caption differs from menuSoundVolume by the single word صوت, meaning sound.
// Dropping that word there would leave two settings with the same caption.
const TextList AllLanguages::menuLevelEffect = {"LEVEL OF EFFECTS", "УРОВЕНЬ ЭФФЕКТОВ", "NIVEAU DES EFFETS",
                                                "EFFEKTSTUFE",      "NIVEL DE EFECTOS", "NÍVEL DE EFEITOS",
                                                "مستوى المؤثرات",   "エフェクトレベル", "효과 수준",
                                                "特效等级",         "MỨC HIỆU ỨNG"};

// Uses the same word for visual effects as menuLevelEffect, such as エフェクト in Japanese and 特效 in
// Chinese.
const TextList AllLanguages::menuSkyEffect = {"SKY EFFECTS",    "ЭФФЕКТЫ НЕБА",      "EFFETS DU CIEL",
                                              "HIMMELSEFFEKTE", "EFECTOS DEL CIELO", "EFEITOS DO CÉU",
                                              "مؤثرات السماء",  "空のエフェクト",    "하늘 효과",
                                              "天空特效",       "HIỆU ỨNG BẦU TRỜI"};

const TextList AllLanguages::menuSensitivity = {
    "SENSITIVITY",  "ЧУВСТВИТЕЛЬНОСТЬ", "SENSIBILITÉ", "EMPFINDLICHKEIT",
    "SENSIBILIDAD", "SENSIBILIDADE",    "الحساسية",    "感度",
    "감도",         "灵敏度",           "ĐỘ NHẠY"};

// Each entry is a caption, a \n and a note in brackets that the change needs a restart, so the
// label needs room for two lines. Japanese and Chinese use full-width brackets. The note is plain
// text in this list: if the restart were no longer needed, it would have to be removed from all
// eleven entries.
const TextList AllLanguages::menuCompititor = {"COMPETITOR\n(Need to reset)",
                                               "СОПЕРНИК\n(Нужен перезапуск)",
                                               "ADVERSAIRE\n(Redémarrage requis)",
                                               "GEGNER\n(Neustart nötig)",
                                               "RIVAL\n(Requiere reiniciar)",
                                               "OPONENTE\n(Requer reinício)",
                                               "المنافس\n(يتطلب إعادة التشغيل)",
                                               "対戦相手\n（再起動が必要）",
                                               "상대\n(재시작 필요)",
                                               "对手\n（需要重启）",
                                               "ĐỐI THỦ\n(Cần khởi động lại)"};

// Spanish and Portuguese are spelled alike here, yet both entries are needed to keep the later
// languages in place.
const TextList AllLanguages::menuCurvedWorld = {
    "CURVED WORLD", "ИЗОГНУТЫЙ МИР",  "MONDE INCURVÉ", "GEKRÜMMTE WELT", "MUNDO CURVO",  "MUNDO CURVO",
    "عالم منحنٍ",    "カーブワールド", "곡면 월드",     "弯曲世界",       "THẾ GIỚI CONG"};

// Lengths differ widely, from 4 characters in Chinese to 28 in French, so a label has to be
// checked against the long texts and not just the English one.
const TextList AllLanguages::menuPrivacyPolicy = {
    "PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", "POLITIQUE DE CONFIDENTIALITÉ",
    "DATENSCHUTZ",    "POLÍTICA DE PRIVACIDAD",      "POLÍTICA DE PRIVACIDADE",
    "سياسة الخصوصية", "プライバシーポリシー",        "개인정보 처리방침",
    "隐私政策",       "CHÍNH SÁCH BẢO MẬT"};

const TextList AllLanguages::menuQuitGame = {
    "QUIT GAME",        "ВЫЙТИ ИЗ ИГРЫ", "QUITTER LE JEU", "SPIEL BEENDEN", "SALIR DEL JUEGO", "SAIR DO JOGO",
    "الخروج من اللعبة", "ゲーム終了",    "게임 종료",      "退出游戏",      "THOÁT TRÒ CHƠI"};

// From here to menuHigh the texts are values, written in mixed case, while the captions above them
// are in capitals.
const TextList AllLanguages::menuOn = {"On",    "Вкл",  "Activé", "An", "Activado", "Ligado",
                                       "تشغيل", "オン", "켜기",   "开", "Bật"};

const TextList AllLanguages::menuOff = {"Off",   "Выкл", "Désactivé", "Aus", "Desactivado", "Desligado",
                                        "إيقاف", "オフ", "끄기",      "关",  "Tắt"};

// First of three steps that must read as one scale with menuMedium and menuHigh: 低, 中, 高 in
// Japanese. Chinese uses the same characters, so 低 stands at both index 7 and index 9. Searching
// the list for a text would stop at 7, which means a displayed text cannot tell which language is
// active.
const TextList AllLanguages::menuLow = {"Low",   "Низкий", "Faible", "Niedrig", "Bajo", "Baixo",
                                        "منخفض", "低",     "낮음",   "低",      "Thấp"};

const TextList AllLanguages::menuMedium = {"Medium", "Средний", "Moyen", "Mittel", "Medio",     "Médio",
                                           "متوسط",  "中",      "중간",  "中",     "Trung bình"};

const TextList AllLanguages::menuHigh = {"High",  "Высокий", "Élevé", "Hoch", "Alto", "Alto",
                                         "مرتفع", "高",      "높음",  "高",   "Cao"};

// English has the singular, while the Russian, French, German, Spanish and Portuguese entries are
// plural.
const TextList AllLanguages::menuFriend = {"Friend",   "Друзья",   "Amis", "Freunde", "Amigos", "Amigos",
                                           "الأصدقاء", "フレンド", "친구", "好友",    "Bạn bè"};

const TextList AllLanguages::menuCountry = {"Country", "Страна", "Pays", "Land", "País",    "País",
                                            "الدولة",  "国",     "국가", "国家", "Quốc gia"};

// The settings' second page. Order: EN, RU, FR, DE, ES, PT, SA, JP, KR, CN, VN.

const TextList AllLanguages::menuMoreSettings = {
    "MORE SETTINGS", "ЕЩЁ НАСТРОЙКИ", "PLUS DE PARAMÈTRES", "WEITERE EINSTELLUNGEN", "MÁS AJUSTES",
    "MAIS CONFIGURAÇÕES", "إعدادات أخرى", "その他の設定", "추가 설정", "更多设置", "CÀI ĐẶT KHÁC"};

// Sets the volume apart from menuBGMusic by adding a word for loudness to the music term, as in
// MUSIKLAUTSTÄRKE beside HINTERGRUNDMUSIK.
const TextList AllLanguages::menuMusicVolume = {
    "MUSIC VOLUME", "ГРОМКОСТЬ МУЗЫКИ", "VOLUME DE LA MUSIQUE", "MUSIKLAUTSTÄRKE", "VOLUMEN DE LA MÚSICA",
    "VOLUME DA MÚSICA", "مستوى صوت الموسيقى", "BGMの音量", "음악 음량", "音乐音量", "ÂM LƯỢNG NHẠC"};

const TextList AllLanguages::menuSoundVolume = {
    "SOUNDS VOLUME", "ГРОМКОСТЬ ЗВУКОВ", "VOLUME DES SONS", "EFFEKTLAUTSTÄRKE", "VOLUMEN DE LOS SONIDOS",
    "VOLUME DOS SONS", "مستوى صوت المؤثرات", "効果音の音量", "효과음 음량", "音效音量", "ÂM LƯỢNG ÂM THANH"};

// French and Spanish spell out the unit, images or frames per second, so adding a unit such as FPS
// after the number would say it twice in those languages.
const TextList AllLanguages::menuFrameRate = {
    "FRAME RATE", "ЧАСТОТА КАДРОВ", "IMAGES PAR SECONDE", "BILDRATE", "FOTOGRAMAS POR SEGUNDO",
    "TAXA DE QUADROS", "معدل الإطارات", "フレームレート", "프레임 속도", "帧率", "TỐC ĐỘ KHUNG HÌNH"};

// Only Japanese, Korean and Chinese have their own term, and the other eight entries repeat
// V-SYNC. The repeats act as position holders: with the six after the English one removed, 垂直同期
// would move from index 7 to index 1, the Russian place.
const TextList AllLanguages::menuVsync = {"V-SYNC", "V-SYNC", "V-SYNC", "V-SYNC", "V-SYNC", "V-SYNC",
                                          "V-SYNC", "垂直同期", "수직 동기화", "垂直同步", "V-SYNC"};

// Written in capitals like the captions around it, unlike the mixed-case texts from menuOn to
// menuHigh.
const TextList AllLanguages::menuNoLimit = {"NO LIMIT", "БЕЗ ПРЕДЕЛА", "ILLIMITÉ", "UNBEGRENZT", "SIN LÍMITE",
                                            "SEM LIMITE", "بلا حد", "無制限", "제한 없음", "无限制", "KHÔNG GIỚI HẠN"};

const TextList AllLanguages::menuControls = {"CONTROLS", "УПРАВЛЕНИЕ", "COMMANDES", "STEUERUNG", "CONTROLES",
                                             "CONTROLES", "التحكم", "操作方法", "조작법", "操作说明", "ĐIỀU KHIỂN"};

// Device and gestures share one string because the punctuation belongs to the language: French has
// a space before the colon, Arabic uses its own comma ،, and Japanese and Chinese use a full-width
// colon with 、 between the gestures. The other menuCtrl texts name just an action or item, with no
// device.
const TextList AllLanguages::menuCtrlMouse = {
    "Mouse: drag, click",        "Мышь: тянуть, щёлкнуть",   "Souris : glisser, cliquer",
    "Maus: ziehen, klicken",     "Ratón: arrastrar, clic",   "Mouse: arrastar, clicar",
    "الفأرة: اسحب، انقر",         "マウス：ドラッグ、クリック", "마우스: 드래그, 클릭",
    "鼠标：拖动、点击",           "Chuột: kéo, nhấp"};

const TextList AllLanguages::menuCtrlLane = {"Change lane", "Сменить полосу", "Changer de voie", "Spur wechseln",
                                             "Cambiar de carril", "Mudar de faixa", "تغيير المسار", "レーン変更",
                                             "차선 변경", "换道", "Đổi làn"};

const TextList AllLanguages::menuCtrlJump = {"Jump", "Прыжок", "Sauter", "Springen", "Saltar", "Pular",
                                             "قفز", "ジャンプ", "점프", "跳跃", "Nhảy"};

const TextList AllLanguages::menuCtrlRoll = {"Roll", "Кувырок", "Rouler", "Rollen", "Rodar", "Rolar",
                                             "تدحرج", "ローリング", "구르기", "翻滚", "Lăn"};

// Mixed-case form of the hoverboard name in otherNameItemBonus, so a renamed item has to be
// changed here too.
const TextList AllLanguages::menuCtrlBoard = {"Hoverboard", "Ховерборд", "Hoverboard", "Hoverboard",
                                              "Hoverboard", "Hoverboard", "اللوح الطائر", "ホバーボード",
                                              "호버보드", "悬浮滑板", "Ván trượt bay"};

// Names two results in one text, going back first and pausing second. The pause term agrees with
// playPaused in Japanese, Korean and Arabic.
const TextList AllLanguages::menuCtrlBack = {"Back, pause", "Назад, пауза", "Retour, pause", "Zurück, Pause",
                                             "Atrás, pausa", "Voltar, pausa", "رجوع، إيقاف مؤقت", "戻る、一時停止",
                                             "뒤로, 일시 정지", "返回、暂停", "Quay lại, tạm dừng"};

// Read together with menuCtrlPress: first a button is chosen, then that button is pressed. The
// articles reflect this order, as in un bouton here and le bouton there, so swapping the two lists
// would make the wording odd.
const TextList AllLanguages::menuCtrlFocus = {"Choose a button", "Выбрать кнопку", "Choisir un bouton",
                                              "Schaltfläche wählen", "Elegir un botón", "Escolher um botão",
                                              "اختيار زر", "ボタンを選ぶ", "버튼 선택", "选择按钮",
                                              "Chọn nút"};

const TextList AllLanguages::menuCtrlPress = {"Press the button", "Нажать кнопку", "Appuyer sur le bouton",
                                              "Schaltfläche drücken", "Pulsar el botón", "Apertar o botão",
                                              "ضغط الزر", "ボタンを押す", "버튼 누르기", "按下按钮",
                                              "Nhấn nút"};

// Names the display mode alone and does not say whether it is being turned on or off.
const TextList AllLanguages::menuCtrlFullscreen = {"Full screen", "Во весь экран", "Plein écran", "Vollbild",
                                                   "Pantalla completa", "Tela cheia", "ملء الشاشة", "全画面",
                                                   "전체 화면", "全屏", "Toàn màn hình"};

// Speaks of the time each frame takes, the inverse of menuFrameRate: at 60 frames per second a
// frame lasts about 16.7 milliseconds. The translations keep the two apart, as in Bildzeiten
// against BILDRATE, so neither text can replace the other.
const TextList AllLanguages::menuCtrlOverlay = {"Frame times", "Время кадров", "Durée des images",
                                                "Bildzeiten", "Tiempos de fotograma", "Tempos de quadro",
                                                "أزمنة الإطارات", "フレーム時間", "프레임 시간", "帧时间",
                                                "Thời gian khung hình"};

} // namespace zarnivo
