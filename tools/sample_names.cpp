/*
 * Holds the fixed name tables the sample season draws from and returns each as a span over static
 * storage. Team i takes city and nickname entry i, so each of these two tables holds 61 entries,
 * the most --teams allows.
 */
#include "tools/sample_names.h"

#include <array>

namespace tools {
namespace {

// Some entries contain multi-byte UTF-8 letters, such as San Tomás; team abbreviations keep only
// their ASCII letters.
constexpr std::array<std::string_view, 61> kCities = {
    "Alder Bay", "Brookhaven", "Cedar Falls", "Dunmore", "Eastwick", "Fairhaven", "Glenrock", "Harbor City",
    "Ironwood", "Juniper", "Kingsport", "Lakemont", "Millbrook", "Northgate", "Oakridge", "Port Ellis",
    "Quarry Hill", "Riverton", "San Tomás", "Timberline", "Union Point", "Valley Forge", "Westfield",
    "Yellow Pine", "Zephyr Lake", "Ashford", "Bellmont", "Coldwater", "Drayton", "Elmhurst", "Foxborough",
    "Granite City", "Highcliff", "Isleton", "Jasper", "Kestrel Bay", "Lindenwood", "Marlowe", "Newcastle",
    "Oceanside", "Pinecrest", "Queensbury", "Redmond Hills", "Silverton", "Thornbury", "Upland",
    "Vista del Mar", "Willowdale", "Yorkton", "Zion Falls", "Amberly", "Blackstone", "Crestview",
    "Deerfield", "Evergreen", "Fort Mason", "Greystone", "Hollister", "Inverness", "Jubilee", "Kittredge"};

constexpr std::array<std::string_view, 61> kNicknames = {
    "Anglers", "Bisons", "Comets", "Dragoons", "Eagles", "Foresters", "Grizzlies", "Hornets", "Ironmen",
    "Jackrabbits", "Knights", "Lumberjacks", "Miners", "Navigators", "Owls", "Pilots", "Quakers", "Rustlers",
    "Sentinels", "Thunder", "Unicorns", "Vipers", "Wranglers", "Yaks", "Zephyrs", "Admirals", "Bruins",
    "Cardinals", "Dukes", "Express", "Falcons", "Gulls", "Herons", "Islanders", "Jets", "Kodiaks", "Lancers",
    "Mariners", "Nighthawks", "Otters", "Panthers", "Quails", "Ravens", "Stallions", "Tritons", "Union",
    "Voyagers", "Wolves", "Yellowjackets", "Zebras", "Aces", "Barons", "Cougars", "Diamonds", "Elks",
    "Foxes", "Giants", "Hawks", "Ibex", "Jaguars", "Kings"};

// Each player gets a random first and last name from these two tables: 48 times 64 gives 3072
// pairs, against at most 80 players a team.
constexpr std::array<std::string_view, 48> kFirstNames = {
    "John", "Mike", "Dave", "Chris", "Tom", "Luis", "José", "Carlos", "Andrés", "Ángel", "Joël", "René",
    "Bill", "Jim", "Steve", "Kevin", "Brian", "Matt", "Ryan", "Nick", "Sam", "Pat", "Dan", "Joe", "Tony",
    "Eddie", "Frank", "Greg", "Hank", "Ike", "Jake", "Kyle", "Lou", "Manny", "Nate", "Omar", "Pete", "Ray",
    "Sean", "Ted", "Vic", "Walt", "Zach", "Björn", "François", "Søren", "Christopher", "Bartholomew"};

// Accented letters, a hyphen, an apostrophe and long entries such as Vanderbilt-Ames make
// generated names vary in byte length and character set.
constexpr std::array<std::string_view, 64> kLastNames = {
    "Smith", "Johnson", "Brown", "Miller", "Davis", "García", "Rodríguez", "Martínez", "Hernández",
    "López", "González", "Pérez", "Sánchez", "Ramírez", "Muñoz", "Peña", "Núñez", "Ibáñez", "Wilson",
    "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "White", "Harris", "Clark", "Lewis", "Walker",
    "Hall", "Allen", "Young", "King", "Wright", "Scott", "Green", "Baker", "Adams", "Nelson", "Hill",
    "Campbell", "Mitchell", "Roberts", "Carter", "Phillips", "Evans", "Turner", "Torres", "Parker",
    "Collins", "Edwards", "Stewart", "Flores", "Morris", "Nguyen", "Murphy", "Rivera", "Cook", "Rogers",
    "Østergaard", "Schröder", "Lefèvre", "Vanderbilt-Ames", "O'Malley"};

}  // namespace

// The spans view the constexpr arrays directly, so they stay valid for the whole program.
std::span<const std::string_view> sample_cities() { return kCities; }
std::span<const std::string_view> sample_nicknames() { return kNicknames; }
std::span<const std::string_view> sample_first_names() { return kFirstNames; }
std::span<const std::string_view> sample_last_names() { return kLastNames; }

}  // namespace tools
