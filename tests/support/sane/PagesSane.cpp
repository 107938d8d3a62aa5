// The SANE backend "pages" of the tests, loaded by SANE's dll backend like any other: each of its
// devices scans a page of 80 mm by 100 mm at the resolution and mode asked, the way a scanner
// returns it whole or goes wrong.
//   bonne   the page whole;
//   vide    a frame of no line, ended at once;
//   coupee  the lines announced, then the end of the frame after half of them;
//   panne   the lines announced, then an input/output error after half of them;
//   rouge   the red frame of a three-pass scanner, which the program does not read.
// It reads in the caller's thread, with no reader of its own: nothing is left running at a cancel.
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

enum class Genre { Bonne, Vide, Coupee, Panne, Rouge };

constexpr double LargeurMm = 80;
constexpr double HauteurMm = 100;

// The address of an entry serves as the SANE handle, so entries must stay at fixed places in the
// static array. EnCours rises at start and falls at the end of the frame, at a cancel or at a
// close.
struct Appareil {
    const char* Nom;
    Genre Sorte;
    SANE_Device Description;
    bool Ouvert = false;
    bool EnCours = false;
    SANE_Int Resolution = 50;
    // Sixteen bytes, the size that the mode option announces; both accepted modes fit with their
    // final zero.
    char Mode[16] = SANE_VALUE_SCAN_MODE_GRAY;
    // The parameters as start computed them, used by the reads and the queries of a running scan.
    SANE_Parameters Parametres{};
    // Bytes of the running frame already handed over, hence the place where the next read resumes.
    long Livres = 0;
};

// The name stands twice in an entry: open compares the first, the listing shows the one in the
// description, so the two must agree.
std::array<Appareil, 5> appareils{{
    {"bonne", Genre::Bonne, {"bonne", "Essai", "page entière", "virtual device"}},
    {"vide", Genre::Vide, {"vide", "Essai", "page vide", "virtual device"}},
    {"coupee", Genre::Coupee, {"coupee", "Essai", "page coupée", "virtual device"}},
    {"panne", Genre::Panne, {"panne", "Essai", "page en panne", "virtual device"}},
    {"rouge", Genre::Rouge, {"rouge", "Essai", "trois passes", "virtual device"}},
}};
// One entry more than the devices, for the null that ends a SANE list.
const SANE_Device* liste[appareils.size() + 1];

const SANE_Range plageResolution{1, 600, 1};
SANE_String_Const modes[] = {SANE_VALUE_SCAN_MODE_GRAY, SANE_VALUE_SCAN_MODE_COLOR, nullptr};

enum { OptNombre, OptResolution, OptMode, NombreOptions };

// The null in the braces fills the first member of the constraint union, the string list. The
// range therefore has to be set afterwards by its member name.
const std::array<SANE_Option_Descriptor, NombreOptions> options = [] {
    std::array<SANE_Option_Descriptor, NombreOptions> o{};
    o[OptNombre] = {"", SANE_TITLE_NUM_OPTIONS, SANE_DESC_NUM_OPTIONS, SANE_TYPE_INT, SANE_UNIT_NONE, sizeof(SANE_Word), SANE_CAP_SOFT_DETECT,
        SANE_CONSTRAINT_NONE, {nullptr}};
    o[OptResolution] = {SANE_NAME_SCAN_RESOLUTION, SANE_TITLE_SCAN_RESOLUTION, SANE_DESC_SCAN_RESOLUTION, SANE_TYPE_INT, SANE_UNIT_DPI,
        sizeof(SANE_Word), SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT, SANE_CONSTRAINT_RANGE, {nullptr}};
    o[OptResolution].constraint.range = &plageResolution;
    o[OptMode] = {SANE_NAME_SCAN_MODE, SANE_TITLE_SCAN_MODE, SANE_DESC_SCAN_MODE, SANE_TYPE_STRING, SANE_UNIT_NONE, 16,
        SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT, SANE_CONSTRAINT_STRING_LIST, {nullptr}};
    o[OptMode].constraint.string_list = modes;
    return o;
}();

// Comparing addresses checks a handle without reading through it: a null or unknown one, or that
// of a closed device, gives null.
Appareil* appareil(SANE_Handle Poignee)
{
    for (Appareil& a : appareils)
        if (&a == Poignee && a.Ouvert)
            return &a;
    return nullptr;
}

// The conversion to int drops the fraction: at 50 dpi, 50 * 80 / 25.4 = 157.48 gives 157 pixels
// and 50 * 100 / 25.4 = 196.85 gives 196 lines. A grey line then takes 157 bytes, a colour one
// 471.
SANE_Parameters parametres(const Appareil& A)
{
    SANE_Parameters p{};
    const bool couleur = std::strcmp(A.Mode, SANE_VALUE_SCAN_MODE_COLOR) == 0;
    // The red device ignores the mode asked: even in colour its frame has one byte per pixel.
    p.format = A.Sorte == Genre::Rouge ? SANE_FRAME_RED : couleur ? SANE_FRAME_RGB : SANE_FRAME_GRAY;
    p.last_frame = A.Sorte == Genre::Rouge ? SANE_FALSE : SANE_TRUE;
    p.depth = 8;
    p.pixels_per_line = std::max(1, int(A.Resolution * LargeurMm / 25.4));
    p.bytes_per_line = p.pixels_per_line * (p.format == SANE_FRAME_RGB ? 3 : 1);
    p.lines = A.Sorte == Genre::Vide ? 0 : std::max(1, int(A.Resolution * HauteurMm / 25.4));
    return p;
}

} // namespace

extern "C" {

SANE_Status sane_pages_init(SANE_Int* Version, SANE_Auth_Callback)
{
    if (Version)
        *Version = SANE_VERSION_CODE(SANE_CURRENT_MAJOR, SANE_CURRENT_MINOR, 0);
    for (size_t i = 0; i < appareils.size(); ++i)
        liste[i] = &appareils[i].Description;
    liste[appareils.size()] = nullptr;
    return SANE_STATUS_GOOD;
}

void sane_pages_exit() {}

SANE_Status sane_pages_get_devices(const SANE_Device*** Liste, SANE_Bool)
{
    *Liste = liste;
    return SANE_STATUS_GOOD;
}

// A second open before the close is answered busy. Resolution and Mode are not reset, so a new
// opening starts with the values the last one left.
SANE_Status sane_pages_open(SANE_String_Const Nom, SANE_Handle* Poignee)
{
    for (Appareil& a : appareils) {
        if (std::strcmp(a.Nom, Nom) != 0)
            continue;
        if (a.Ouvert)
            return SANE_STATUS_DEVICE_BUSY;
        a.Ouvert = true;
        a.EnCours = false;
        *Poignee = &a;
        return SANE_STATUS_GOOD;
    }
    return SANE_STATUS_INVAL;
}

void sane_pages_close(SANE_Handle Poignee)
{
    if (Appareil* a = appareil(Poignee))
        a->Ouvert = a->EnCours = false;
}

const SANE_Option_Descriptor* sane_pages_get_option_descriptor(SANE_Handle Poignee, SANE_Int Option)
{
    return appareil(Poignee) && Option >= 0 && Option < NombreOptions ? &options[size_t(Option)] : nullptr;
}

SANE_Status sane_pages_control_option(SANE_Handle Poignee, SANE_Int Option, SANE_Action Action, void* Valeur, SANE_Int* Info)
{
    Appareil* a = appareil(Poignee);
    // A running frame refuses reads of options as well as changes, so callers must query before
    // start or after the end.
    if (!a || a->EnCours || Option < 0 || Option >= NombreOptions || !Valeur)
        return SANE_STATUS_INVAL;
    if (Info)
        *Info = 0;
    if (Action == SANE_ACTION_GET_VALUE) {
        if (Option == OptNombre)
            *static_cast<SANE_Int*>(Valeur) = NombreOptions;
        else if (Option == OptResolution)
            *static_cast<SANE_Int*>(Valeur) = a->Resolution;
        else
            std::strcpy(static_cast<char*>(Valeur), a->Mode);
        return SANE_STATUS_GOOD;
    }
    if (Action != SANE_ACTION_SET_VALUE || Option == OptNombre)
        return SANE_STATUS_INVAL;
    if (Option == OptResolution) {
        const SANE_Int r = *static_cast<SANE_Int*>(Valeur);
        // A value out of range is refused, not brought back to the nearest bound: 601 is an error
        // and leaves the old resolution.
        if (r < plageResolution.min || r > plageResolution.max)
            return SANE_STATUS_INVAL;
        a->Resolution = r;
    } else {
        const char* m = static_cast<const char*>(Valeur);
        // Only the two known modes pass, which is what keeps the unbounded copy below within the
        // 16 bytes of Mode.
        if (std::strcmp(m, SANE_VALUE_SCAN_MODE_GRAY) != 0 && std::strcmp(m, SANE_VALUE_SCAN_MODE_COLOR) != 0)
            return SANE_STATUS_INVAL;
        std::strcpy(a->Mode, m);
    }
    // Either option changes the size of a line or of the frame, so the caller is told to ask for
    // the parameters again.
    if (Info)
        *Info = SANE_INFO_RELOAD_PARAMS;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_pages_get_parameters(SANE_Handle Poignee, SANE_Parameters* Parametres)
{
    Appareil* a = appareil(Poignee);
    if (!a || !Parametres)
        return SANE_STATUS_INVAL;
    *Parametres = a->EnCours ? a->Parametres : parametres(*a);
    return SANE_STATUS_GOOD;
}

SANE_Status sane_pages_start(SANE_Handle Poignee)
{
    Appareil* a = appareil(Poignee);
    if (!a || a->EnCours)
        return SANE_STATUS_INVAL;
    // The parameters are fixed and the count put back to zero before reads are allowed, so a
    // device can scan one page after another.
    a->Parametres = parametres(*a);
    a->Livres = 0;
    a->EnCours = true;
    return SANE_STATUS_GOOD;
}

// Hands over the frame in pieces of at most Maximum bytes. The end comes on a call of its own,
// with a length of 0, after the last data was returned as good.
SANE_Status sane_pages_read(SANE_Handle Poignee, SANE_Byte* Donnees, SANE_Int Maximum, SANE_Int* Longueur)
{
    Appareil* a = appareil(Poignee);
    if (!a || !Donnees || !Longueur)
        return SANE_STATUS_INVAL;
    *Longueur = 0;
    // Reached after a cancel, but also when reading again once the end or the error was reported.
    if (!a->EnCours)
        return SANE_STATUS_CANCELLED;
    const SANE_Parameters& p = a->Parametres;
    const long page = long(p.lines) * p.bytes_per_line;
    const bool moitie = a->Sorte == Genre::Coupee || a->Sorte == Genre::Panne;
    // Half is counted in whole lines: 196 grey lines of 157 bytes stop after 98 lines, 15386
    // bytes. With no line at all the limit is 0 and the first read ends the frame.
    const long fin = moitie ? long(p.lines / 2) * p.bytes_per_line : page;
    if (a->Livres >= fin) {
        a->EnCours = false;
        return a->Sorte == Genre::Panne ? SANE_STATUS_IO_ERROR : SANE_STATUS_EOF;
    }
    const long n = std::min<long>(Maximum, fin - a->Livres);
    // A grey ramp along each line, the same on the three channels.
    for (long i = 0; i < n; ++i)
        Donnees[i] = SANE_Byte(((a->Livres + i) % p.bytes_per_line) % 256);
    // Moved on after the fill, which uses the old count as its offset; the content thus doesn't
    // depend on the sizes of the reads.
    a->Livres += n;
    *Longueur = SANE_Int(n);
    return SANE_STATUS_GOOD;
}

void sane_pages_cancel(SANE_Handle Poignee)
{
    if (Appareil* a = appareil(Poignee))
        a->EnCours = false;
}

// Blocking mode alone is accepted; a handle that is not open gets the same refusal as the
// non-blocking mode.
SANE_Status sane_pages_set_io_mode(SANE_Handle Poignee, SANE_Bool NonBloquant)
{
    return appareil(Poignee) && !NonBloquant ? SANE_STATUS_GOOD : SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_pages_get_select_fd(SANE_Handle, SANE_Int*)
{
    return SANE_STATUS_UNSUPPORTED;
}

} // extern "C"
