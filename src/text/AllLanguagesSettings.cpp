// Settings dialog.
#include "text/AllLanguages.h"

namespace zarnivo {

// Settings dialog: captions and the values of the settings.

const TextList AllLanguages::menuSetting = {"SETTINGS", "НАСТРОЙКИ",     "PARAMÈTRES", "EINSTELLUNGEN",
                                            "AJUSTES",  "CONFIGURAÇÕES", "الإعدادات",  "設定",
                                            "설정",     "设置",          "CÀI ĐẶT"};

const TextList AllLanguages::menuLanguage = {"LANGUAGE", "ЯЗЫК", "LANGUE", "SPRACHE", "IDIOMA",  "IDIOMA",
                                             "اللغة",    "言語", "언어",   "语言",    "NGÔN NGỮ"};

const TextList AllLanguages::menuBGMusic = {
    "BACKGROUND MUSIC", "ФОНОВАЯ МУЗЫКА",  "MUSIQUE DE FOND", "HINTERGRUNDMUSIK",
    "MÚSICA DE FONDO",  "MÚSICA DE FUNDO", "موسيقى الخلفية",  "BGM",
    "배경 음악",        "背景音乐",        "NHẠC NỀN"};

const TextList AllLanguages::menuActionSound = {
    "GAME SOUNDS",  "ЗВУКИ ИГРЫ", "SONS DU JEU", "SOUNDEFFEKTE", "SONIDOS DEL JUEGO", "SONS DO JOGO",
    "أصوات اللعبة", "効果音",     "게임 효과음", "游戏音效",     "ÂM THANH TRÒ CHƠI"};

const TextList AllLanguages::menuLevelEffect = {"LEVEL OF EFFECTS", "УРОВЕНЬ ЭФФЕКТОВ", "NIVEAU DES EFFETS",
                                                "EFFEKTSTUFE",      "NIVEL DE EFECTOS", "NÍVEL DE EFEITOS",
                                                "مستوى المؤثرات",   "エフェクトレベル", "효과 수준",
                                                "特效等级",         "MỨC HIỆU ỨNG"};

const TextList AllLanguages::menuSkyEffect = {"SKY EFFECTS",    "ЭФФЕКТЫ НЕБА",      "EFFETS DU CIEL",
                                              "HIMMELSEFFEKTE", "EFECTOS DEL CIELO", "EFEITOS DO CÉU",
                                              "مؤثرات السماء",  "空のエフェクト",    "하늘 효과",
                                              "天空特效",       "HIỆU ỨNG BẦU TRỜI"};

const TextList AllLanguages::menuSensitivity = {
    "SENSITIVITY",  "ЧУВСТВИТЕЛЬНОСТЬ", "SENSIBILITÉ", "EMPFINDLICHKEIT",
    "SENSIBILIDAD", "SENSIBILIDADE",    "الحساسية",    "感度",
    "감도",         "灵敏度",           "ĐỘ NHẠY"};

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

const TextList AllLanguages::menuCurvedWorld = {
    "CURVED WORLD", "ИЗОГНУТЫЙ МИР",  "MONDE INCURVÉ", "GEKRÜMMTE WELT", "MUNDO CURVO",  "MUNDO CURVO",
    "عالم منحنٍ",    "カーブワールド", "곡면 월드",     "弯曲世界",       "THẾ GIỚI CONG"};

const TextList AllLanguages::menuPrivacyPolicy = {
    "PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", "POLITIQUE DE CONFIDENTIALITÉ",
    "DATENSCHUTZ",    "POLÍTICA DE PRIVACIDAD",      "POLÍTICA DE PRIVACIDADE",
    "سياسة الخصوصية", "プライバシーポリシー",        "개인정보 처리방침",
    "隐私政策",       "CHÍNH SÁCH BẢO MẬT"};

const TextList AllLanguages::menuQuitGame = {
    "QUIT GAME",        "ВЫЙТИ ИЗ ИГРЫ", "QUITTER LE JEU", "SPIEL BEENDEN", "SALIR DEL JUEGO", "SAIR DO JOGO",
    "الخروج من اللعبة", "ゲーム終了",    "게임 종료",      "退出游戏",      "THOÁT TRÒ CHƠI"};

const TextList AllLanguages::menuOn = {"On",    "Вкл",  "Activé", "An", "Activado", "Ligado",
                                       "تشغيل", "オン", "켜기",   "开", "Bật"};

const TextList AllLanguages::menuOff = {"Off",   "Выкл", "Désactivé", "Aus", "Desactivado", "Desligado",
                                        "إيقاف", "オフ", "끄기",      "关",  "Tắt"};

const TextList AllLanguages::menuLow = {"Low",   "Низкий", "Faible", "Niedrig", "Bajo", "Baixo",
                                        "منخفض", "低",     "낮음",   "低",      "Thấp"};

const TextList AllLanguages::menuMedium = {"Medium", "Средний", "Moyen", "Mittel", "Medio",     "Médio",
                                           "متوسط",  "中",      "중간",  "中",     "Trung bình"};

const TextList AllLanguages::menuHigh = {"High",  "Высокий", "Élevé", "Hoch", "Alto", "Alto",
                                         "مرتفع", "高",      "높음",  "高",   "Cao"};

const TextList AllLanguages::menuFriend = {"Friend",   "Друзья",   "Amis", "Freunde", "Amigos", "Amigos",
                                           "الأصدقاء", "フレンド", "친구", "好友",    "Bạn bè"};

const TextList AllLanguages::menuCountry = {"Country", "Страна", "Pays", "Land", "País",    "País",
                                            "الدولة",  "国",     "국가", "国家", "Quốc gia"};

} // namespace zarnivo
