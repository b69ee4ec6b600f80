// Online lobby and find-opponents dialogs.
#include "text/AllLanguages.h"

namespace zarnivo {

// Defines the lobby's captions, labels and buttons as constant lists with one text per language.
// Position alone selects the language, English first and Vietnamese last, so each list needs all
// eleven entries even where two match: SALAS stands twice, for Spanish and for Portuguese.
const TextList AllLanguages::menuRooms = {"ROOMS", "КОМНАТЫ", "SALLES", "RÄUME", "SALAS", "SALAS",
                                          "الغرف", "ルーム",  "방",     "房间",  "PHÒNG"};

const TextList AllLanguages::menuRanking = {"RANKING", "РЕЙТИНГ", "CLASSEMENT", "RANGLISTE",
                                            "RANKING", "RANKING", "الترتيب",    "ランキング",
                                            "랭킹",    "排行榜",  "XẾP HẠNG"};

const TextList AllLanguages::menuYourName = {"Your name", "Ваше имя", "Votre nom",  "Dein Name",
                                             "Tu nombre", "Seu nome", "اسمك",       "あなたの名前",
                                             "이름",      "你的名字", "Tên của bạn"};

// Repeats the room word of menuRooms, such as 방 in 방 이름, so a new wording has to go into both
// lists.
const TextList AllLanguages::menuRoomName = {
    "Room name",  "Название комнаты", "Nom de la salle", "Raumname", "Nombre de la sala", "Nome da sala",
    "اسم الغرفة", "ルーム名",         "방 이름",         "房间名称", "Tên phòng"};

const TextList AllLanguages::menuCreate = {"CREATE", "СОЗДАТЬ", "CRÉER",  "ERSTELLEN", "CREAR", "CRIAR",
                                           "إنشاء",  "作成",    "만들기", "创建",      "TẠO"};

// The Russian, Spanish and Portuguese forms are feminine to agree with комната and sala, so they
// would be wrong beside a masculine noun.
const TextList AllLanguages::menuRandom = {"RANDOM",    "СЛУЧАЙНАЯ", "AU HASARD", "ZUFÄLLIG",
                                           "ALEATORIA", "ALEATÓRIA", "عشوائي",    "ランダム",
                                           "무작위",    "随机",      "NGẪU NHIÊN"};

// The room dialog's buttons for the room's master.
const TextList AllLanguages::menuKick = {"KICK", "ВЫГНАТЬ", "EXPULSER", "RAUSWERFEN", "EXPULSAR", "EXPULSAR",
                                         "طرد",  "キック",  "강퇴",     "踢出",       "ĐUỔI"};

const TextList AllLanguages::menuStart = {"START", "СТАРТ",    "DÉMARRER", "STARTEN", "EMPEZAR", "INICIAR",
                                          "ابدأ",  "スタート", "시작",     "开始",    "BẮT ĐẦU"};

} // namespace zarnivo
