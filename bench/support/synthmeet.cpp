/*
 * Builds a synthetic swim meet in a program folder, from a seed, by driving the store's own set-up
 * procedures and then writing teams, athletes, events, entries, relays, cut lists, standards and
 * records. writeSynthMeet points the environment at the folder, answers the prompts, and lets one
 * Writer fill the database; the Writer keeps the ids and plans that its later steps need, so teams
 * come first and entries and relays follow athletes and events. All its choices come from one
 * random sequence, so an added or moved draw changes what is written after it. Further functions
 * add a session, copy a meet and add scoring divisions.
 */
#include "synthmeet.h"

#include "events/eventcatalogue.h"
#include "events/sequences.h"
#include "events/subgroups.h"
#include "meet/meetsetupvalues.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/updatedatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace bench
{

namespace
{

// ---- set-up around the program's own procedures

// The program folder for the store's procedures, and back again afterwards.
class ProgramFolderScope
{
public:
    // m_had is taken before the variable is overwritten. It tells a variable that was not set from
    // one set to an empty value, so the destructor can remove it again instead of leaving it
    // behind empty.
    explicit ProgramFolderScope(const QString& folder) : m_had(qEnvironmentVariableIsSet("CORVALEN_HOME"))
    {
        m_previous = qgetenv("CORVALEN_HOME");
        qputenv("CORVALEN_HOME", QFile::encodeName(folder));
        resetSharedState();
    }
    // Runs on an exception too, so a meet that could not be built still gives the caller its own
    // program folder back. The shared state is reset while the variable still names this folder,
    // and whoever wants the meet afterwards has to open it again.
    ~ProgramFolderScope()
    {
        resetSharedState();
        if (m_had)
            qputenv("CORVALEN_HOME", m_previous);
        else
            qunsetenv("CORVALEN_HOME");
    }
    // A copy would put the variable back when it ends, while the first object still relies on the
    // new folder.
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

private:
    bool m_had;
    QByteArray m_previous;
};

// The director who answers every question of the meet setup with Yes (its course and date checks).
class YesPrompts : public Prompts
{
public:
    // Installing returns the prompts that were in force, which the destructor puts back; nested
    // objects must therefore end in the reverse order of their making.
    YesPrompts() : m_previous(installPrompts(this)) {}
    ~YesPrompts() override { installPrompts(m_previous); }
    YesPrompts(const YesPrompts&) = delete;
    YesPrompts& operator=(const YesPrompts&) = delete;

    int msgBox(const QString&, int style, const QString&) override
    {
        // The low three bits of the style choose the buttons. Masking them out keeps the other
        // flags in the style from spoiling the comparison. A box without a Yes button gets OK.
        const int buttons = style & 7;
        return buttons == vb::YesNo || buttons == vb::YesNoCancel ? vb::Yes : vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString& defaultText) override
    {
        return defaultText;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setBusy(bool) override {}

private:
    Prompts* m_previous;
};

// ---- deterministic choices

// std::mt19937 gives the same sequence everywhere; the mapping to ranges is ours, so the meet is
// the same on every standard library.
class Random
{
public:
    explicit Random(quint32 seed) : m_engine(seed) {}
    // A range of one or less gives 0 without a draw, so the sequence does not move on. Otherwise
    // an engine value of 4294967295 with n = 100 gives 95.
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint32(n)); }
    bool percent(int p) { return below(100) < p; }
    // The engine gives 32 bits, so dividing by 2 to the 32nd yields a fraction from 0 up to, but
    // not reaching, 1. The value 2147483648 gives one half, and uniform(0.92, 1.15) then returns
    // 1.035.
    double uniform(double lo, double hi) { return lo + (hi - lo) * (double(m_engine()) / 4294967296.0); }
    template <typename T, size_t N> const T& pick(const std::array<T, N>& a)
    {
        return a[size_t(below(int(N)))];
    }
    // Swaps from the back with an index drawn by below(), instead of std::shuffle, whose use of
    // the engine differs between libraries. A list of n items takes n - 1 draws; an empty list or
    // a single item takes none.
    template <typename T> void shuffle(std::vector<T>& v)
    {
        for (int i = int(v.size()) - 1; i > 0; --i)
            std::swap(v[size_t(i)], v[size_t(below(i + 1))]);
    }

private:
    std::mt19937 m_engine;
};

// Names are picked by index, so adding, removing or moving one in these lists changes the meet
// that a given seed produces.
const std::array<const char*, 60> GirlNames = {
    "Emma",    "Olivia",  "Ava",   "Sophia",  "Isabella", "Mia",      "Charlotte", "Amelia",   "Harper",
    "Evelyn",  "Abigail", "Emily", "Ella",    "Grace",    "Chloe",    "Lily",      "Hannah",   "Zoe",
    "Nora",    "Riley",   "Layla", "Aria",    "Scarlett", "Madison",  "Aubrey",    "Ellie",    "Stella",
    "Natalie", "Leah",    "Hazel", "Violet",  "Aurora",   "Savannah", "Audrey",    "Brooklyn", "Bella",
    "Claire",  "Skylar",  "Lucy",  "Paisley", "Anna",     "Caroline", "Genesis",   "Kennedy",  "Maya",
    "Ruby",    "Sadie",   "Alice", "Piper",   "Lydia",    "Quinn",    "Eva",       "Julia",    "Emilia",
    "Rose",    "Tessa",   "Megan", "Sara",    "Jenna",    "Katie"};
const std::array<const char*, 60> BoyNames = {
    "Liam",     "Noah",    "Oliver",  "Elijah",  "James",  "William", "Benjamin", "Lucas",   "Henry",
    "Theodore", "Jack",    "Levi",    "Mateo",   "Daniel", "Michael", "Owen",     "Samuel",  "Ethan",
    "Joseph",   "John",    "David",   "Wyatt",   "Carter", "Julian",  "Luke",     "Grayson", "Isaac",
    "Jayden",   "Gabriel", "Anthony", "Dylan",   "Leo",    "Lincoln", "Jaxon",    "Asher",   "Ryan",
    "Nathan",   "Aaron",   "Caleb",   "Miles",   "Adrian", "Thomas",  "Charles",  "Eli",     "Connor",
    "Jeremiah", "Hunter",  "Nolan",   "Cameron", "Evan",   "Colton",  "Jordan",   "Austin",  "Parker",
    "Dominic",  "Adam",    "Ian",     "Kevin",   "Tyler",  "Brandon"};
const std::array<const char*, 120> LastNames = {
    "Smith",     "Johnson",  "Williams",  "Brown",    "Jones",     "Garcia",    "Miller",   "Davis",
    "Rodriguez", "Martinez", "Hernandez", "Lopez",    "Gonzalez",  "Wilson",    "Anderson", "Thomas",
    "Taylor",    "Moore",    "Jackson",   "Martin",   "Lee",       "Perez",     "Thompson", "White",
    "Harris",    "Sanchez",  "Clark",     "Ramirez",  "Lewis",     "Robinson",  "Walker",   "Young",
    "Allen",     "King",     "Wright",    "Scott",    "Torres",    "Nguyen",    "Hill",     "Flores",
    "Green",     "Adams",    "Nelson",    "Baker",    "Hall",      "Rivera",    "Campbell", "Mitchell",
    "Carter",    "Roberts",  "Gomez",     "Phillips", "Evans",     "Turner",    "Diaz",     "Parker",
    "Cruz",      "Edwards",  "Collins",   "Reyes",    "Stewart",   "Morris",    "Morales",  "Murphy",
    "Cook",      "Rogers",   "Gutierrez", "Ortiz",    "Morgan",    "Cooper",    "Peterson", "Bailey",
    "Reed",      "Kelly",    "Howard",    "Ramos",    "Kim",       "Cox",       "Ward",     "Richardson",
    "Watson",    "Brooks",   "Chavez",    "Wood",     "James",     "Bennett",   "Gray",     "Mendoza",
    "Ruiz",      "Hughes",   "Price",     "Alvarez",  "Castillo",  "Sanders",   "Patel",    "Myers",
    "Long",      "Ross",     "Foster",    "Jimenez",  "Powell",    "Jenkins",   "Perry",    "Russell",
    "Sullivan",  "Bell",     "Coleman",   "Butler",   "Henderson", "Barnes",    "Gonzales", "Fisher",
    "Vasquez",   "Simmons",  "Romero",    "Jordan",   "Patterson", "Alexander", "Hamilton", "Graham"};
const std::array<const char*, 60> Cities = {
    "Riverside",  "Lakewood",   "Fairview",  "Oakdale",   "Springfield", "Bayside",   "Cedar Park",
    "Hillcrest",  "Westfield",  "Northgate", "Brookside", "Maplewood",   "Pinecrest", "Rockport",
    "Greenville", "Clearwater", "Ashland",   "Belmont",   "Clayton",     "Dover",     "Easton",
    "Franklin",   "Georgetown", "Hudson",    "Irvington", "Jackson",     "Kingston",  "Lancaster",
    "Milford",    "Newport",    "Oxford",    "Princeton", "Quincy",      "Richmond",  "Salem",
    "Trenton",    "Union",      "Vernon",    "Windsor",   "Yorktown",    "Arlington", "Burlington",
    "Chester",    "Danville",   "Elmwood",   "Fremont",   "Glendale",    "Hampton",   "Lexington",
    "Madison",    "Norwood",    "Ogden",     "Plymouth",  "Redwood",     "Stanton",   "Tahoe",
    "Vista",      "Waverly",    "Alameda",   "Bristol"};
const std::array<const char*, 30> Mascots = {
    "Sharks",   "Dolphins", "Marlins", "Stingrays", "Barracudas", "Otters",  "Seals",  "Orcas",
    "Tritons",  "Waves",    "Tigers",  "Eagles",    "Hawks",      "Falcons", "Wolves", "Bears",
    "Mustangs", "Cougars",  "Gators",  "Pirates",   "Rays",       "Eels",    "Frogs",  "Penguins",
    "Pelicans", "Herons",   "Storm",   "Tide",      "Current",    "Splash"};
// Read in parallel with States: one index picks both, so the two lists must keep the same length
// and order.
const std::array<const char*, 10> Lscs = {"PC", "SE", "NE", "MA", "CA", "IL", "OH", "NT", "GU", "MV"};
const std::array<const char*, 10> States = {"CA", "FL", "MA", "PA", "CA", "IL", "OH", "TX", "TX", "MN"};

// ---- the meet's events

enum class Kind { Individual, Diving, MultiAge, Relay };

// eventPlan fills this by position, so the order of the fields matters. It passes 0 for number,
// low and high, which its add step then sets.
struct PlannedEvent {
    int number = 0;
    Kind kind = Kind::Individual;
    QString sex;    // GIRLS, BOYS, MIXED
    int stroke = 1; // the event editor's stroke choice, 1..9
    int distance = 0;
    int ageOption = 0; // the event editor's age choice
    int low = 0;
    int high = 0;
    bool prelimFinal = false;
};

// 200 event numbers: 160 individual (five age groups, sixteen swims each, girls and boys), 8
// multi-age (OPEN, four sub age groups), 8 diving and 24 relays (8 of them mixed); the 13-14 and
// 15&OV swims, two relays and two diving events have prelims and finals.
std::vector<PlannedEvent> eventPlan()
{
    struct Swim {
        int stroke;
        int distance;
    };
    // Must have as many swims as the list for the older groups: the loop below runs over that
    // list's length and uses the same slot here. Both have sixteen.
    const std::vector<Swim> eightAndUnder = {{1, 25}, {1, 50},  {1, 100}, {1, 200}, {1, 500}, {2, 25},
                                             {2, 50}, {2, 100}, {3, 25},  {3, 50},  {3, 100}, {4, 25},
                                             {4, 50}, {4, 100}, {5, 100}, {5, 200}};
    const std::vector<Swim> older = {{1, 50},  {1, 100}, {1, 200}, {1, 500}, {2, 50}, {2, 100},
                                     {2, 200}, {3, 50},  {3, 100}, {3, 200}, {4, 50}, {4, 100},
                                     {4, 200}, {5, 100}, {5, 200}, {5, 400}};
    const int groups[] = {2, 5, 7, 10, 16}; // 8&UN, 9-10, 11-12, 13-14, 15&OV
    std::vector<PlannedEvent> plan;
    // Takes the age limits from the editor's age choice and numbers the event by its place in the
    // plan. The order of the calls below is thus the order of the meet, from 1 up without gaps:
    // medley relays 1 to 12, individual swims 13 to 172, multi-age 173 to 180, diving 181 to 188,
    // free relays 189 to 200.
    const auto add = [&](PlannedEvent e) {
        const AgeChoice& age = ageChoice(e.ageOption);
        e.low = QString::fromLatin1(age.low).toInt();
        e.high = QString::fromLatin1(age.high).toInt();
        e.number = int(plan.size()) + 1;
        plan.push_back(e);
    };
    // One call adds twelve events, three for each of the four age choices. With finals set, just
    // the girls' and boys' OPEN relays get prelims; the mixed one does not.
    const auto relays = [&](int stroke, bool finals) {
        for (int option : {4, 6, 9, 17}) { // 10&UN, 12&UN, 14&UN, OPEN
            for (const char* sex : {"GIRLS", "BOYS"})
                add({0, Kind::Relay, QString::fromLatin1(sex), stroke, 200, option, 0, 0,
                     finals && option == 17});
            add({0, Kind::Relay, QStringLiteral("MIXED"), stroke, 200, option, 0, 0, false});
        }
    };
    relays(6, false); // medley relays open the meet
    // The swim is the outer loop, so all age groups of one swim follow each other: events 13 to 22
    // are the first slot, girls before boys in each group. Options 10 and 16 are the two groups
    // that pass the test for prelims.
    for (size_t slot = 0; slot < older.size(); ++slot) {
        for (int option : groups) {
            const Swim swim = option == 2 ? eightAndUnder[slot] : older[slot];
            for (const char* sex : {"GIRLS", "BOYS"})
                add({0, Kind::Individual, QString::fromLatin1(sex), swim.stroke, swim.distance, option, 0, 0,
                     option >= 10});
        }
    }
    for (const Swim swim : {Swim{1, 200}, Swim{5, 100}, Swim{4, 100}, Swim{5, 400}})
        for (const char* sex : {"GIRLS", "BOYS"})
            add({0, Kind::MultiAge, QString::fromLatin1(sex), swim.stroke, swim.distance, 17, 0, 0, false});
    // The stroke choice stands for the board here and the distance is a plain 1. Both age choices
    // start at 13 or later, which is why athletes() makes no younger divers.
    for (int board : {7, 8})
        for (int option : {10, 16})
            for (const char* sex : {"GIRLS", "BOYS"})
                add({0, Kind::Diving, QString::fromLatin1(sex), board, 1, option, 0, 0,
                     board == 8 && option == 16});
    relays(1, true); // free relays close it
    return plan;
}

// The sub age groups of the multi-age events: A to D.
const QVector<SubGroup> MultiAgeGroups = {{0, 10, 0}, {11, 12, 0}, {13, 14, 0}, {15, 109, 0}};

// The groups run from 0 to 109 without a gap, so the first match is the only one: age 12 falls in
// the second group and gives B. An age outside them all gets A.
QString subLetter(int age)
{
    for (int i = 0; i < MultiAgeGroups.size(); ++i)
        if (age >= MultiAgeGroups[i].low && age <= MultiAgeGroups[i].high)
            return QString(QChar(u'A' + i));
    return QStringLiteral("A");
}

// ---- people

struct Athlete {
    int id = 0; // ATHLETES.ID once written
    int team = 0;
    QString first;
    QString last;
    QString sex; // "F" or "M"
    int age = 0;
    bool diver = false;
};

// A seed time as the system keeps it: seconds with two decimals.
QString seconds(double t)
{
    // Fixed notation keeps both decimals, 62.5 becoming 62.50, and QString::number writes a point
    // whatever the locale of the machine.
    return QString::number(t, 'f', 2);
}

// A plausible 100-yard freestyle by age and sex, in seconds.
double freestyle100(int age, const QString& sex)
{
    static const double byAge[] = {95, 88, 80, 74, 68, 63, 59, 56, 54, 53, 52}; // 8..18
    // Ages outside the table take its nearest end, so a 6-year-old swims as an 8-year-old. Boys
    // are faster from 13 on: at 13 the table has 63 s, which becomes 59.22 s for a boy.
    const double t = byAge[std::clamp(age, 8, 18) - 8];
    return sex == QLatin1String("M") && age >= 13 ? t * 0.94 : t;
}

// Factors over the freestyle time of the same swimmer. Freestyle itself, and any stroke choice
// without a case, takes 1.0.
double strokeFactor(int stroke)
{
    switch (stroke) {
    case 2:
        return 1.12; // back
    case 3:
        return 1.27; // breast
    case 4:
        return 1.12; // fly
    case 5:
        return 1.15; // IM
    case 6:
        return 1.10; // medley relay
    default:
        return 1.0;
    }
}

double swimTime(int age, const QString& sex, int stroke, int distance)
{
    // The exponent above 1 makes the pace drop with the distance: 200 takes about 2.11 times as
    // long as 100, not twice. A 13-year-old girl's 200 backstroke is 63 x 1.12 x 2.114, about 149
    // s.
    return freestyle100(age, sex) * strokeFactor(stroke) * std::pow(distance / 100.0, 1.08);
}

// ---- writing

class Writer
{
public:
    // Holds the caller's Random by reference, so the generator must outlive the Writer and the
    // methods share one sequence. Calling them in another order would give another meet from the
    // same seed.
    Writer(Random& rnd, const SynthMeetSize& size, const QString& course)
        : m_rnd(rnd), m_size(size), m_course(course)
    {
    }

    void teams(SynthMeet& out);
    void athletes(SynthMeet& out);
    void events(SynthMeet& out);
    void entries(SynthMeet& out);
    void relays(SynthMeet& out);
    void cutLists(SynthMeet& out);
    void standardsAndRecords(SynthMeet& out);

    // Empty until teams() has run; the meet setup needs it, which is one reason the teams are
    // written ahead of the rest.
    QString hostTeam() const { return m_teamNames.empty() ? QString() : m_teamNames.front(); }

private:
    // Provisional sync ids, counting down per table as NewDbid gives them.
    int nextDbid(int& last) { return --last; }

    // The meet database as the store has it open now (the meet setup opens it anew).
    Database& db() const { return *meetState().MeetDatabase; }

    Random& m_rnd;
    SynthMeetSize m_size;
    QString m_course;
    // Birth dates are worked out from this date. It has to agree with the age-up date that
    // writeSynthMeet gives the meet setup, or the stored ages would not fit the birth dates.
    QDate m_ageUp = QDate(2025, 3, 14);
    // Ids and names of the teams, side by side. Athlete::team is a position in these lists, not a
    // TEAMID.
    std::vector<int> m_teamIds;
    std::vector<QString> m_teamNames;
    std::vector<Athlete> m_athletes;
    std::vector<PlannedEvent> m_events;
    // The last provisional id given in each table. Starting from 0, the first row gets -1 and the
    // next -2. Athletes and relay teams share one counter because both are rows of the athletes
    // table; the two kinds of entries share theirs for the same reason.
    int m_teamDbid = 0;
    int m_athleteDbid = 0;
    int m_eventDbid = 0;
    int m_entryDbid = 0;
};

// Adds the teams one at a time and reads back the TEAMID of each. The ids go to m_teamIds, which
// athletes() and relays() need for their CLUB and Team columns.
void Writer::teams(SynthMeet& out)
{
    // The team register's rows.
    Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM teams WHERE TEAMID = ?"), {0});
    std::vector<int> cities(Cities.size());
    for (size_t i = 0; i < cities.size(); ++i)
        cities[i] = int(i);
    // A shuffled list of positions, rather than a pick for each team, keeps a city from coming up
    // twice until all sixty are used. Beyond that the index wraps round and cities repeat.
    m_rnd.shuffle(cities);
    QStringList initials;
    for (int t = 0; t < m_size.teams; ++t) {
        const QString city = QString::fromLatin1(Cities[size_t(cities[size_t(t) % cities.size()])]);
        // Cut to twenty characters: Springfield Barracudas becomes Springfield Barracud. Trimming
        // drops the space that is left when the cut falls between the words.
        const QString name =
            (city + QLatin1Char(' ') + QString::fromLatin1(m_rnd.pick(Mascots))).left(20).trimmed();
        // Three letters of the city and one of a mascot, such as RIVS. The mascot is a draw of its
        // own, so its letter need not be that of the team's name, and taking it from the name
        // instead would shift the draws that follow.
        QString code = (city.left(3) + QString::fromLatin1(m_rnd.pick(Mascots)).left(1)).toUpper();
        // Two cities can share their first letters: Northgate and Norwood may both come to NORS,
        // and the second becomes NORS2. Cutting back to four characters before adding the number
        // makes the next try NORS3, not NORS23.
        for (int n = 2; initials.contains(code); ++n)
            code = code.left(4) + QString::number(n);
        initials << code;
        // One index for both lists, so that the LSC and the state of a team belong together.
        const int state = m_rnd.below(int(States.size()));
        rs.addNew();
        rs.setField(QStringLiteral("NAMEE"), name);
        rs.setField(QStringLiteral("INITIALS"), code);
        rs.setField(QStringLiteral("LSC"), QString::fromLatin1(Lscs[size_t(state)]));
        rs.setField(QStringLiteral("HEAD"),
                    QStringLiteral("%1 %2").arg(QString::fromLatin1(m_rnd.pick(BoyNames)),
                                                QString::fromLatin1(m_rnd.pick(LastNames))));
        rs.setField(QStringLiteral("ADDR1"), QStringLiteral("%1 Pool Road").arg(100 + m_rnd.below(9800)));
        rs.setField(QStringLiteral("CITY"), city);
        rs.setField(QStringLiteral("STATE"), QString::fromLatin1(States[size_t(state)]));
        rs.setField(QStringLiteral("ZIP"), QString::number(10000 + m_rnd.below(89999)));
        rs.setField(QStringLiteral("DPHONE"),
                    QStringLiteral("555-%1-%2").arg(100 + m_rnd.below(900)).arg(1000 + m_rnd.below(9000)));
        rs.setField(QStringLiteral("EMAIL"), QStringLiteral("coach@%1.example.org").arg(code.toLower()));
        rs.setField(QStringLiteral("DBID"), nextDbid(m_teamDbid));
        rs.setField(QStringLiteral("HASCHANGED"), true);
        rs.setField(QStringLiteral("UNATTACHED"), false);
        rs.update();
        // Moves to the row just written, so that the TEAMID read next is this team's.
        rs.setBookmark(rs.lastModified());
        m_teamIds.push_back(rs.field(QStringLiteral("TEAMID")).toInt());
        m_teamNames.push_back(name);
        ++out.teams;
    }
}

// Writes the athletes with their age drawn by weight and a birth date that fits it. For age 10 and
// an age-up date of 14 March 2025 the date lies between 15 March 2014 and 14 March 2015, so the
// athlete has turned 10 by that day and is not yet 11. The ids read back are what entries() and
// relays() refer to.
void Writer::athletes(SynthMeet& out)
{
    // The athlete entry screen's new athletes (team by team, as a coach's roster comes in).
    static const int ageWeights[] = {6, 8, 10, 11, 12, 12, 11, 10, 8, 7, 5}; // 8..18
    int weightSum = 0;
    for (int w : ageWeights)
        weightSum += w;
    Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM athletes WHERE ID = ?"), {0});
    for (int i = 0; i < m_size.athletes; ++i) {
        Athlete a;
        // Spreads the athletes evenly in ascending blocks: with 1000 athletes and 20 teams, 0 to
        // 49 go to the first team and 950 to 999 to the last. The result stays below the number of
        // teams because i stays below the number of athletes.
        a.team = i * m_size.teams / m_size.athletes;
        a.sex = m_rnd.percent(50) ? QStringLiteral("F") : QStringLiteral("M");
        int w = m_rnd.below(weightSum);
        a.age = 8;
        // Walks down the weights until the drawn number falls inside one. A draw of 20 loses 6 and
        // then 8, and the 6 that remain are below the next weight of 10, so the age is 10. The
        // draw is below the sum of the weights, so the loop ends within the table without a bound
        // of its own.
        for (int k = 0; w >= ageWeights[k]; ++k) {
            w -= ageWeights[k];
            ++a.age;
        }
        // The second test draws a number only for athletes of 13 and over, so the length of the
        // sequence depends on the ages drawn.
        a.diver = a.age >= 13 && m_rnd.percent(8);
        a.first =
            QString::fromLatin1(a.sex == QLatin1String("F") ? m_rnd.pick(GirlNames) : m_rnd.pick(BoyNames));
        a.last = QString::fromLatin1(m_rnd.pick(LastNames));
        // Born so as to be `age` on the age-up date.
        const QDate birth = m_ageUp.addYears(-a.age - 1).addDays(1 + m_rnd.below(365));
        const QString mi = m_rnd.percent(60) ? QString(QChar(u'A' + m_rnd.below(26))) : QString();
        const QString birthText = birth.toString(QStringLiteral("MM/dd/yyyy"));
        // Birth date, three letters of the first name, the middle initial and four letters of the
        // last name, with stars filling the gaps. Mia Lee without an initial, born 15 March 2014,
        // gets 031514MIA*LEE*; the padding keeps short names at the same fourteen characters.
        const QString reg =
            (birth.toString(QStringLiteral("MMddyy")) + (a.first + QStringLiteral("***")).left(3) +
             (mi.isEmpty() ? QStringLiteral("*") : mi) + (a.last + QStringLiteral("****")).left(4))
                .toUpper();
        rs.addNew();
        rs.setField(QStringLiteral("FIRST"), a.first);
        rs.setField(QStringLiteral("LAST"), a.last);
        rs.setField(QStringLiteral("MI"), mi);
        rs.setField(QStringLiteral("NICKNAME"), m_rnd.percent(10) ? a.first.left(3) : QString(""));
        // The school year follows the age, 3 at 8 years, and is held at 12 for the oldest.
        rs.setField(QStringLiteral("SCHOOLYR"),
                    m_rnd.percent(30) ? QString::number(std::min(a.age - 5, 12)) : QString(""));
        rs.setField(QStringLiteral("AGE"), QString::number(a.age));
        rs.setField(QStringLiteral("SEX"), a.sex);
        rs.setField(QStringLiteral("CLUB"), m_teamIds[size_t(a.team)]);
        rs.setField(QStringLiteral("REG"), m_rnd.percent(92) ? reg : QString(""));
        rs.setField(QStringLiteral("IR"), QStringLiteral("I"));
        rs.setField(QStringLiteral("BIRTHDATE"), birthText);
        rs.setField(QStringLiteral("DOB"), birth);
        rs.setField(QStringLiteral("DBID"), nextDbid(m_athleteDbid));
        rs.setField(QStringLiteral("HASCHANGED"), true);
        rs.update();
        rs.setBookmark(rs.lastModified());
        // The id the database gave the row. It must be read before the athlete is copied into the
        // list, as entries and relay legs are written from that copy.
        a.id = rs.field(QStringLiteral("ID")).toInt();
        m_athletes.push_back(a);
        ++out.athletes;
    }
}

// Makes the plan and writes a row for each event, then has the multi-age ones split. The plan
// stays in m_events for entries() and relays(), which keep pointers into it, so the list must not
// change after this.
void Writer::events(SynthMeet& out)
{
    // The event editor's rows: the same fields its save writes for a new event.
    m_events = eventPlan();
    Statement insert = db().prepare(QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, Course, "
                                                   "strokecodeBW, AgeGroup, eventdist, strokename, fee, "
                                                   "IR, strokecode, ShortStroke, DESC, Low, High, rounds, "
                                                   "lanes, Type, prelims, finals, Score, MultiAge, "
                                                   "splitevent, dbid, haschanged) VALUES (?, ?, ?, ?, ?, ?, "
                                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NO', "
                                                   "?, ?, -1)"));
    for (const PlannedEvent& e : m_events) {
        const StrokeChoice& stroke = strokeChoice(e.stroke);
        const AgeChoice& age = ageChoice(e.ageOption);
        const bool relay = e.kind == Kind::Relay;
        const auto L = [](const char* s) { return QString::fromLatin1(s); };
        // Events with prelims draw 4 or 5 here; the others get 1 without a draw.
        const QString desc = e.prelimFinal ? QString::number(4 + m_rnd.below(2)) : QStringLiteral("1");
        // The values are bound by position and must follow the column list above. MultiAge and
        // haschanged are written in the statement itself and take no value here.
        insert.execute({e.number,
                        e.sex,
                        sexCodeOfEventSex(e.sex),
                        m_course,
                        L(relay ? stroke.relayCodeBW : stroke.codeBW),
                        L(age.group),
                        e.distance,
                        L(relay ? stroke.relayName : stroke.name),
                        relay ? QStringLiteral("12.00") : QStringLiteral("4.50"),
                        relay ? QStringLiteral("R") : QStringLiteral("I"),
                        L(relay ? stroke.relayCode : stroke.code),
                        L(relay ? stroke.relayShort : stroke.shortStroke),
                        desc,
                        L(age.low),
                        L(age.high),
                        e.prelimFinal ? QStringLiteral("P/F") : QStringLiteral("F"),
                        e.prelimFinal ? QStringLiteral("8/8") : QStringLiteral("8"),
                        QStringLiteral("STANDARD"),
                        e.prelimFinal ? QStringLiteral("S->F") : QStringLiteral("-"),
                        e.prelimFinal ? QStringLiteral("F->S") : QStringLiteral("S->F"),
                        e.kind == Kind::Diving ? QStringLiteral("NO") : QStringLiteral("YES"),
                        QStringLiteral(" "),
                        nextDbid(m_eventDbid)});
        ++out.eventNumbers;
        out.prelimFinalEvents += e.prelimFinal ? 1 : 0;
    }
    // The multi-age events split into their sub age groups by the editor's own procedure.
    for (const PlannedEvent& e : m_events)
        if (e.kind == Kind::MultiAge)
            WriteSubGroups(qint16(e.number), MultiAgeGroups, false);
    // Counted in the table after the split, since an event number can have a row for each sub age
    // group. eventNumbers counts the plan's events, this the rows stored.
    out.eventRows = db().scalar(QStringLiteral("SELECT count(*) FROM events")).toInt();
}

// Reads the event rows back from the database, so it has to run after events(), when the sub
// groups are there as well. Event rows without a time still get their row in the list.
void Writer::cutLists(SynthMeet& out)
{
    // Five in-meet cut lists as the cut-off times screen saves them: a row per event row and list,
    // a time for most of them, the options of an 'A-B' meet on lists 1 and 2 in every row.
    const char* const names[] = {"AGEGROUP", "JO", "SECTION", "STATE", "ZONE"};
    Statement insert = db().prepare(QStringLiteral(
        "INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) VALUES (?, ?, ?, ?, '31273', 'S')"));
    Recordset rs = db().openRecordset(QStringLiteral("SELECT eventnum, sub FROM events ORDER BY eventnum, sub"));
    for (; !rs.eof(); rs.moveNext()) {
        const double base = m_rnd.uniform(25, 300);
        for (int k = 0; k < 5; ++k) {
            // Each list is 4 percent of the base slower than the one before: a base of 100 gives
            // 100, 104, 108, 112 and 116. About 15 in 100 are left blank, and those take no part
            // in the scaling of the rest.
            const QString cut = m_rnd.percent(85) ? seconds(base * (1 + 0.04 * k)) : QStringLiteral(" ");
            insert.execute({rs.field(0), rs.field(1).toString(), cut, QString::fromLatin1(names[k])});
            ++out.cutRows;
        }
    }
    out.cutLists = 5;
}

// Needs the rows that events() wrote, and takes no random numbers.
void Writer::standardsAndRecords(SynthMeet& out)
{
    // Six entry time standards (types 1 to 6) and six record sets as their windows write them: a row
    // per event row and standard or set, each with a time. Made from the event numbers alone, so the
    // rest of the meet stays as its seed makes it.
    Statement standard = db().prepare(
        QStringLiteral("INSERT INTO cuts (EVENT, Sub, CUT, Name, TYPE) VALUES (?, ?, ?, ?, ?)"));
    Statement record = db().prepare(QStringLiteral(
        "INSERT INTO records (EVENT, SUB, FIRST, LAST, TEAM, TIME, MM, DD, DATE, LOW, HIGH, NAMEE) "
        "VALUES (?, ?, 'ANN', 'LEE', 'LAKESIDE', '   1:02.34', '7', '4', '19', ' ', ' ', ?)"));
    Recordset rs = db().openRecordset(QStringLiteral("SELECT eventnum, sub FROM events ORDER BY eventnum, sub"));
    for (; !rs.eof(); rs.moveNext()) {
        const int event = rs.field(0).toInt();
        const QString sub = rs.field(1).toString();
        for (int k = 1; k <= 6; ++k) {
            // The time depends on the event number and the standard alone: event 75 and standard 2
            // give 30 + 15 + 2, stored as 47.00. The same k is the number in the name and the
            // type.
            standard.execute({event, sub, seconds(30.0 + event % 60 + k), QStringLiteral("STANDARD %1").arg(k),
                              QString::number(k)});
            record.execute({event, sub, QStringLiteral("SET %1").arg(k)});
        }
    }
    out.timeStandards = 6;
    out.recordSets = 6;
}

// Chooses each athlete's events from those open to their sex and age, draws a seed for each and
// writes the entries in event order. athletes() and events() must have run, since it works from
// their lists.
void Writer::entries(SynthMeet& out)
{
    // The athlete entry screen's new entries: event, sub group, athlete, seed time and course,
    // exhibition and verification marks, kind and a provisional sync id; later the scratch pad's
    // and the bonus marks of some.
    Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM entries WHERE ATHLETEID = ?"), {0});
    // The mean number of events per athlete in hundredths, to keep the fraction in whole numbers.
    // 4500 entries for 1000 athletes give 450: four events, a fifth for about half of them, then a
    // shift of -3 to 3, so 1 to 8 in all. The max avoids a division by zero when there are no
    // athletes.
    const int mean100 = m_size.individualEntries * 100 / std::max(m_size.athletes, 1);
    for (const Athlete& a : m_athletes) {
        const QString eventSex =
            a.sex == QLatin1String("F") ? QStringLiteral("GIRLS") : QStringLiteral("BOYS");
        std::vector<const PlannedEvent*> swims;
        std::vector<const PlannedEvent*> dives;
        for (const PlannedEvent& e : m_events) {
            // Age limits are inclusive at both ends. Mixed events never match GIRLS or BOYS, so
            // they take no individual entries.
            if (e.sex != eventSex || a.age < e.low || a.age > e.high)
                continue;
            if (e.kind == Kind::Individual || e.kind == Kind::MultiAge)
                swims.push_back(&e);
            else if (e.kind == Kind::Diving && a.diver)
                dives.push_back(&e);
        }
        m_rnd.shuffle(swims);
        // Around the mean: mean100/100 events, give or take three.
        int count = mean100 / 100 + (m_rnd.below(100) < mean100 % 100 ? 1 : 0) + m_rnd.below(7) - 3;
        std::vector<const PlannedEvent*> chosen(dives.begin(), dives.end());
        // Dives count towards the athlete's total and are kept whatever it is. A total of 5 with
        // two dives leaves three swims; a total of 1 with two dives would leave -1 and is raised
        // to 0. The upper bound stops at the swims on offer.
        count = std::clamp(count - int(dives.size()), 0, int(swims.size()));
        chosen.insert(chosen.end(), swims.begin(), swims.begin() + count);
        // Back into event order after the shuffle, so the rows and their provisional ids rise with
        // the event number for each athlete.
        std::sort(chosen.begin(), chosen.end(),
                  [](const PlannedEvent* x, const PlannedEvent* y) { return x->number < y->number; });
        for (const PlannedEvent* e : chosen) {
            QString seed;
            QString course = m_course;
            if (e->kind == Kind::Diving) {
                // A diving seed is a number from 140 to 390 that does not come from swimTime. One
                // in ten is left blank.
                seed = m_rnd.percent(10) ? QStringLiteral(" ") : seconds(m_rnd.uniform(140, 390));
            } else if (m_rnd.percent(4)) {
                seed = QStringLiteral("9999.55"); // NT
            } else {
                const int c = m_rnd.below(100);
                // One draw decides the course: about 80 in 100 in yards, 12 in S and 8 in L. The
                // other branches leave the meet's own course in place.
                course = c < 80 ? QStringLiteral("Y") : c < 92 ? QStringLiteral("S") : QStringLiteral("L");
                const double meters = course == QLatin1String("Y")   ? 1.0
                                      : course == QLatin1String("S") ? 1.11
                                                                     : 1.13;
                // The yard time is stretched for the course and then varied. A 13-year-old girl's
                // 100 freestyle in S is 63 x 1.11 = 69.93 s, and the last factor puts the seed
                // between about 64.3 and 80.4 s.
                seed = seconds(swimTime(a.age, a.sex, e->stroke, e->distance) * meters *
                               m_rnd.uniform(0.92, 1.15));
            }
            rs.addNew();
            rs.setField(QStringLiteral("EVENT"), e->number);
            if (e->kind == Kind::MultiAge) {
                const QString sub = subLetter(a.age);
                rs.setField(QStringLiteral("SUBB"), sub);
                // The position of the letter in the alphabet: B is 66, which gives 2.
                rs.setField(QStringLiteral("MULTI"), sub.at(0).unicode() - 64);
            } else {
                rs.setField(QStringLiteral("SUBB"), QStringLiteral(" "));
            }
            rs.setField(QStringLiteral("ATHLETEID"), a.id);
            rs.setField(QStringLiteral("SEEDTIME"), seed);
            rs.setField(QStringLiteral("SEEDCOURSE"), course);
            const bool exhibition = m_rnd.percent(2);
            rs.setField(QStringLiteral("EXHIBITION"), exhibition ? -1 : 0);
            rs.setField(QStringLiteral("ovc"), m_rnd.percent(1) ? -1 : 0);
            rs.setField(QStringLiteral("RI"), QStringLiteral("I"));
            rs.setField(QStringLiteral("DBID"), nextDbid(m_entryDbid));
            // One draw settles both marks, so an entry cannot be scratched and bonus at once: 0 to
            // 2 scratch it, 3 and 4 make it a bonus entry unless it is an exhibition swim.
            const int mark = m_rnd.below(100);
            if (mark < 3) { // scratched on the scratch pad
                rs.setField(QStringLiteral("scr"), -1);
                rs.setField(QStringLiteral("FINALSCR"), QStringLiteral("N"));
                rs.setField(QStringLiteral("HASCHANGED"), true);
                ++out.scratched;
            } else if (mark < 5 && !exhibition) {
                rs.setField(QStringLiteral("Bonus"), -1);
                ++out.bonus;
            }
            rs.update();
            out.exhibition += exhibition ? 1 : 0;
            ++out.individualEntries;
        }
    }
}

// Forms relays from each team's own swimmers, event by event, until the event has its share of
// entries. It needs the lists left by teams(), athletes() and events(), and goes on with their
// provisional id counters.
void Writer::relays(SynthMeet& out)
{
    // The relay entries screen: the relay team's row in athletes, its entry, then its legs.
    Recordset teams = db().openRecordset(QStringLiteral("SELECT * FROM athletes WHERE ID = ?"), {0});
    Recordset entries = db().openRecordset(QStringLiteral("SELECT * FROM entries WHERE EID = ?"), {0});
    Statement legs = db().prepare(QStringLiteral(
        "INSERT INTO relaynames (event, Team, Letter, Sub, SEX, Age, namee, RelayID, position, ROUND) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    std::vector<const PlannedEvent*> relayEvents;
    for (const PlannedEvent& e : m_events)
        if (e.kind == Kind::Relay)
            relayEvents.push_back(&e);
    // Rounded up: 500 entries over 24 events make 21 for each, so up to 504 can be written. Fewer
    // result when the teams run out of swimmers. The max avoids a division by zero when no relays
    // are planned.
    const int perEvent =
        (m_size.relayEntries + int(relayEvents.size()) - 1) / std::max<int>(int(relayEvents.size()), 1);
    for (const PlannedEvent* e : relayEvents) {
        std::vector<int> order(m_teamIds.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // Without the shuffle the first teams would fill every event, as the loop stops once the
        // share is reached.
        m_rnd.shuffle(order);
        int entered = 0;
        for (int t : order) {
            if (entered >= perEvent)
                break;
            // The team's swimmers old enough to be young enough, by sex, not yet on a relay here.
            std::vector<const Athlete*> girls, boys;
            // Just the upper age limit is checked, so a 9-year-old can swim in an older relay. The
            // pointers stay good because m_athletes no longer grows here. Both pools are made anew
            // for each event, so a swimmer may be on relays in several events.
            for (const Athlete& a : m_athletes)
                if (a.team == t && a.age <= e->high && !a.diver)
                    (a.sex == QLatin1String("F") ? girls : boys).push_back(&a);
            m_rnd.shuffle(girls);
            m_rnd.shuffle(boys);
            const QString sexCode = sexCodeOfEventSex(e->sex);
            // Up to three relays for a team. Running out of swimmers leaves this loop alone, and
            // the next team still gets its turn.
            for (QChar letter = u'A'; letter <= u'C' && entered < perEvent;
                 letter = QChar(letter.unicode() + 1)) {
                std::vector<const Athlete*> legsOf;
                if (sexCode == QLatin1String("X")) {
                    if (girls.size() < 2 || boys.size() < 2)
                        break;
                    // A mixed relay takes two of each, in alternating order, from the ends of the
                    // shuffled pools. Shrinking the pools afterwards keeps a swimmer from a second
                    // relay of the same event.
                    legsOf = {girls.back(), boys.back(), girls[girls.size() - 2], boys[boys.size() - 2]};
                    girls.resize(girls.size() - 2);
                    boys.resize(boys.size() - 2);
                } else {
                    std::vector<const Athlete*>& pool = sexCode == QLatin1String("F") ? girls : boys;
                    if (pool.size() < 4)
                        break;
                    legsOf.assign(pool.end() - 4, pool.end());
                    pool.resize(pool.size() - 4);
                }
                // A relay team is a row of the athletes table, marked R, with its letter as the
                // first name and the team as the last. Its own id, read back below, is what the
                // entry carries as ATHLETEID.
                teams.addNew();
                teams.setField(QStringLiteral("FIRST"), QString(letter));
                teams.setField(QStringLiteral("LAST"), m_teamNames[size_t(t)]);
                teams.setField(QStringLiteral("SEX"), sexCode);
                teams.setField(QStringLiteral("CLUB"), m_teamIds[size_t(t)]);
                teams.setField(QStringLiteral("IR"), QStringLiteral("R"));
                teams.setField(QStringLiteral("AGE"), QString::number(e->low));
                teams.setField(QStringLiteral("HASCHANGED"), true);
                teams.setField(QStringLiteral("DBID"), nextDbid(m_athleteDbid));
                teams.update();
                teams.setBookmark(teams.lastModified());
                const int relayTeam = teams.field(QStringLiteral("ID")).toInt();

                // The seed is the sum of the four legs, each a quarter of the distance. Four
                // 13-year-old girls in a 200 freestyle relay take about 29.8 s each, 119.2 s
                // together, before the variation. A medley uses its one factor for all four legs.
                double seed = 0;
                for (const Athlete* a : legsOf)
                    seed += swimTime(a->age, a->sex, e->stroke, e->distance / 4);
                entries.addNew();
                entries.setField(QStringLiteral("ATHLETEID"), relayTeam);
                entries.setField(QStringLiteral("SEEDTIME"), m_rnd.percent(80)
                                                                 ? seconds(seed * m_rnd.uniform(0.97, 1.1))
                                                                 : QStringLiteral("9999.55"));
                entries.setField(QStringLiteral("RI"), QStringLiteral("R"));
                entries.setField(QStringLiteral("EXHIBITION"), 0);
                entries.setField(QStringLiteral("EVENT"), e->number);
                entries.setField(QStringLiteral("HASCHANGED"), true);
                entries.setField(QStringLiteral("ovc"), 0);
                entries.setField(QStringLiteral("SEEDCOURSE"), m_course);
                entries.setField(QStringLiteral("scr"), 0);
                entries.setField(QStringLiteral("DBID"), nextDbid(m_entryDbid));
                entries.update();
                entries.setBookmark(entries.lastModified());
                // The legs are tied to this entry by its id, so the entry has to be stored before
                // them.
                const int eid = entries.field(QStringLiteral("EID")).toInt();
                ++out.relayEntries;
                ++entered;

                // A relay with prelims gets its legs once for each round, eight rows with the same
                // four swimmers in the same order; the others get four rows.
                const QStringList rounds = e->prelimFinal
                                               ? QStringList{QStringLiteral("P"), QStringLiteral("F")}
                                               : QStringList{QStringLiteral("F")};
                for (const QString& round : rounds) {
                    for (int position = 1; position <= 4; ++position) {
                        const Athlete* a = legsOf[size_t(position - 1)];
                        legs.execute({e->number, m_teamIds[size_t(t)], QString(letter), QString(""), a->sex,
                                      QString::number(a->age), a->id, eid, position, round});
                        ++out.relayLegs;
                    }
                }
            }
        }
    }
}

// The folder and the file share a name: data1 leads to data1/data1.mdb below the program folder.
QString meetDatabaseIn(const QString& programFolder, const QString& folder)
{
    return programFolder + QLatin1Char('/') + folder + QLatin1Char('/') + folder + QStringLiteral(".mdb");
}

} // namespace

// Sets up the program folder, creates the database, stores the teams, saves the meet setup and
// then writes the rest. The steps work on the shared meet state and build on each other, so their
// order matters. It throws when a meet is already there, when no database comes out or when the
// setup is refused.
SynthMeet writeSynthMeet(const QString& folder, int slot, quint32 seed, const SynthMeetSize& size)
{
    const QString home = QDir(folder).absolutePath();
    QDir().mkpath(home);
    // Made before the meet state is first used here, and before the director, so on the way out
    // the prompts go back first and the shared state and the variable after them, on an exception
    // as well.
    ProgramFolderScope scope(home);
    YesPrompts director;
    MeetState& s = meetState();
    SynthMeet out;
    out.folder = QStringLiteral("data%1").arg(slot);
    out.databasePath = meetDatabaseIn(home, out.folder);
    // Refuses before anything is written to the meet's folder, so an earlier meet is left as it
    // was.
    if (QFileInfo::exists(out.databasePath))
        throw std::runtime_error(("A meet exists already in " + out.databasePath).toStdString());

    // The program folder as start-up leaves it, then the new meet as "Start New Meet" makes it.
    s.NetworkUserLevel = 1;
    // Read after the scope has set the variable, as this is the folder the following steps work
    // in.
    s.ProgramFolder = programFolder();
    s.BasePath = s.ProgramFolder;
    readRootSetupAtStartup(s.SetupValues);
    getsetup(s.SetupValues);
    QDir(s.BasePath).mkpath(out.folder);
    setNewMeetDefaults(s.SetupValues, out.folder);
    savesetup(s.SetupValues);
    s.MeetFolder = out.folder;
    initialize();
    // The flag is up for this one call and taken down again, so that later updates do not run with
    // it.
    s.FullSchemaUpdate = true;
    UpdateDatabase();
    s.FullSchemaUpdate = false;
    // Opens the database just when the update has not left one open. The check after it guards the
    // dereferences of s.MeetDatabase further down.
    if (!s.MeetDatabase)
        OpenDB();
    if (!s.MeetDatabase)
        throw std::runtime_error(("The meet database was not made: " + out.databasePath).toStdString());

    Random rnd(seed);
    // Goes into the event rows and is the default course of the entries, so it must fit the pool
    // length set below.
    const QString course = QStringLiteral("Y");
    Writer writer(rnd, size, course);
    {
        // The teams get a transaction of their own because the host team must be stored before the
        // meet setup, and that procedure opens the database anew. A transaction held across it
        // would belong to the earlier database.
        Transaction tx(*s.MeetDatabase);
        writer.teams(out);
        tx.commit();
    }

    // The meet setup, through its own procedure.
    MeetSetupValues v;
    // Loaded first, so the fields not set below keep the values they already have.
    loadMeetSetup(v);
    v.meetName = QStringLiteral("Corvalen Spring Championships %1").arg(slot);
    v.head1 = QStringLiteral("Hosted by %1").arg(writer.hostTeam());
    v.director = QStringLiteral("Pat Rivera");
    v.poolAddress = QStringLiteral("1200 Aquatic Center Way");
    v.city = QStringLiteral("Riverside");
    v.state = QStringLiteral("CA");
    v.zip = QStringLiteral("92501");
    v.hostTeam = writer.hostTeam();
    v.meetStart = QStringLiteral("03/14/25");
    v.meetEnd = QStringLiteral("03/16/25");
    // The same day as m_ageUp in Writer; change the two together.
    v.ageUp = QStringLiteral("03/14/25");
    v.lanes = QStringLiteral("8");
    v.courseOrder = QStringLiteral("YSL");
    v.poolLength = 1; // 25 yards: course "Y"
    // Any question it asks is answered with Yes by the director above, so the run does not wait
    // for a person.
    if (!saveMeetSetup(v))
        throw std::runtime_error("The meet setup refused the synthetic meet.");

    {
        // Begun on the pointer as it stands after the setup. Athletes and events come before the
        // entries and relays that refer to them, and the event rows before the lists made from
        // them. One commit for all of it spares a write to the disk for each row.
        Transaction tx(*s.MeetDatabase);
        writer.athletes(out);
        writer.events(out);
        writer.entries(out);
        writer.relays(out);
        writer.cutLists(out);
        writer.standardsAndRecords(out);
        tx.commit();
    }
    FILLDQ();
    SetPatterns();
    return out;
}

// Works on the meet that is open at the time and returns the id of the new session. SaveSession is
// given 0 for a new row, and a 0 coming back is taken as a failure.
qint16 addSynthSession(int rounds)
{
    SessionRow row;
    row.namee = QStringLiteral("Synthetic Session");
    row.day = 1;
    row.start = QStringLiteral("0900");
    row.ampm = QStringLiteral("A");
    const qint16 sid = SaveSession(0, row);
    if (sid == 0)
        throw std::runtime_error("The synthetic session was not stored.");
    const QVector<OfferedRound> offered = OfferedRounds();
    // Asking for more rounds than are offered takes them all. Otherwise they are spread over the
    // whole list: 4 out of 100 take positions 0, 25, 50 and 75. With none on offer n is 0, the
    // loop does not run and nothing is divided by it. The 64-bit product cannot overflow.
    const int n = std::min(rounds, int(offered.size()));
    Transaction tx(meetDatabase());
    for (int i = 0; i < n; ++i)
        InsertRound(sid, offered.at(int(qint64(i) * offered.size() / n)));
    tx.commit();
    return sid;
}

// Copies the database file and setup.qv into the folder of another slot and renames the meet in
// the copy alone. The file is taken as it is on disk, so changes to the source should be committed
// first.
void copySynthMeet(const QString& folder, int from, int to, const QString& meetName)
{
    const QString home = QDir(folder).absolutePath();
    const QString source = meetDatabaseIn(home, QStringLiteral("data%1").arg(from));
    const QString meetFolder = QStringLiteral("data%1").arg(to);
    QDir(home).mkpath(meetFolder);
    const QString target = meetDatabaseIn(home, meetFolder);
    // A meet already in the target slot counts as a failure, the same as a copy that does not
    // succeed.
    if (QFileInfo::exists(target) || !QFile::copy(source, target))
        throw std::runtime_error(("Cannot copy the meet to " + target).toStdString());
    QFile::copy(QFileInfo(source).absolutePath() + QStringLiteral("/setup.qv"),
                home + QLatin1Char('/') + meetFolder + QStringLiteral("/setup.qv"));
    std::shared_ptr<Database> db = Database::open(target);
    db->execute(QStringLiteral("UPDATE meet SET namee = ?"), {meetName});
}

// Adds an unattached team, marks some swimmers unattached, and writes ten divisions with their
// points and five age groups, all in one transaction. The counts returned are those of the rows
// and marks made here.
ScoringDivisions addScoringDivisions(Database& db, quint32 seed)
{
    // A second call would add the unattached team and all the divisions again.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM divisions LIMIT 1")).isNull())
        throw std::runtime_error("The meet has scoring divisions already.");
    std::mt19937 rnd(seed);
    ScoringDivisions out;
    Transaction tx(db);
    QVector<qint64> teams;
    {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT TEAMID FROM teams ORDER BY TEAMID"));
        for (; !rs.eof(); rs.moveNext())
            teams.push_back(rs.field(0).toLongLong());
    }
    // One above the highest TEAMID, which the ordering puts last; with no teams it is 1. The list
    // was read before this team is added, so it does not contain it, and each division below adds
    // it separately.
    const qint64 unat = (teams.isEmpty() ? 0 : teams.back()) + 1;
    db.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC, UNATTACHED) VALUES (?, 'Unattached', "
                              "'UNAT', '', -1)"),
               {unat});
    // About one swimmer in forty to the unattached team, one more in forty marked unattached.
    QVector<qint64> athletes;
    {
        // All ids are read before the first update, so the query is not running over rows while
        // they change. The filter on IR leaves out the relay teams, which are stored in the same
        // table with R.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT ID FROM athletes WHERE IR = 'I' ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            athletes.push_back(rs.field(0).toLongLong());
    }
    for (qint64 id : athletes) {
        // One draw for each athlete keeps the two groups apart: 0 moves the swimmer to the
        // unattached team, 1 leaves the club and sets just the mark. Either way the athlete is
        // counted once.
        const unsigned pick = rnd() % 40;
        if (pick == 0) {
            db.execute(QStringLiteral("UPDATE athletes SET CLUB = ?, UNAT = -1 WHERE ID = ?"), {unat, id});
            ++out.unattachedAthletes;
        } else if (pick == 1) {
            db.execute(QStringLiteral("UPDATE athletes SET UNAT = -1 WHERE ID = ?"), {id});
            ++out.unattachedAthletes;
        }
    }
    // Ten divisions: the teams dealt round in a shuffled order, and the unattached team in each.
    std::vector<qint64> order(teams.begin(), teams.end());
    std::shuffle(order.begin(), order.end(), rnd);
    // The names and codes are copied from the team's own row, so the unattached team must be in
    // the table by now. The four values are bound in the order number, name, type and team.
    Statement member = db.prepare(QStringLiteral(
        "INSERT INTO divisions (NUM, NAMEe, SHORT, TEAM, TEXT1, TYPE) SELECT ?, NAMEE, substr(INITIALS, 1, 4), "
        "TEAMID, ?, ? FROM teams WHERE TEAMID = ?"));
    for (int d = 1; d <= 10; ++d) {
        const QString name = QStringLiteral("Division %1").arg(d);
        const QString type = d % 2 == 1 ? QStringLiteral("1") : QStringLiteral("2");
        // Deals the teams like cards: of 25 teams, division 1 gets positions 0, 10 and 20 and
        // division 6 gets 5 and 15. No team falls in two divisions. With fewer than ten teams the
        // later divisions hold the unattached team alone.
        for (size_t i = size_t(d - 1); i < order.size(); i += 10) {
            member.execute({d, name, type, order[i]});
            ++out.divisionRows;
        }
        member.execute({d, name, type, unat});
        ++out.divisionRows;
        // Points for 6 to 16 places, falling from 20 to 1 (relays twice as many).
        const int places = 6 + int(rnd() % 11);
        for (int p = 1; p <= places; ++p) {
            // Whole-number steps that start at 20 and end at 1: six places give 20, 17, 13, 9, 5
            // and 1. Both uses of max are floors, for the points and for the divisor.
            const int value = std::max(1, 20 - (p - 1) * 19 / std::max(1, places - 1));
            db.execute(QStringLiteral("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, ?)"),
                       {p, QString::number(value), QString::number(2 * value), d});
        }
        ++out.divisions;
    }
    // The groups join without a gap from 0 to 109. The limits are bound as text, and the ids count
    // from 1.
    const char* groups[][2] = {{"0", "8"}, {"9", "10"}, {"11", "12"}, {"13", "14"}, {"15", "109"}};
    int id = 0;
    for (const auto& g : groups) {
        db.execute(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (?, ?, ?, 'I')"),
                   {++id, QString::fromLatin1(g[0]), QString::fromLatin1(g[1])});
        ++out.userAgeGroups;
    }
    tx.commit();
    return out;
}

} // namespace bench
