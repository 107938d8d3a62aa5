#include "Scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

namespace {

bool saneTermine = false;

void terminerSane()
{
    if (saneTermine)
        return;
    saneTermine = true;
    sane_exit();
}

// Started once for the process: a backend started again after its end may no longer open its
// devices. It ends with the application, while the process is whole: at the exit of the process,
// what a backend made after its start (its devices, its objects) would already be gone.
void demarrerSane()
{
    static const bool demarre = [] {
        SANE_Int version = 0;
        sane_init(&version, nullptr);
        if (QCoreApplication::instance())
            qAddPostRoutine(terminerSane);
        std::atexit(terminerSane);
        return true;
    }();
    (void)demarre;
}

QString texteSane(SANE_Status Etat)
{
    return QString::fromLocal8Bit(sane_strstatus(Etat));
}

// The option of that name of the device, -1 when it has none.
int option(SANE_Handle Appareil, const char* Nom)
{
    SANE_Int nombre = 0;
    if (sane_control_option(Appareil, 0, SANE_ACTION_GET_VALUE, &nombre, nullptr) != SANE_STATUS_GOOD)
        return -1;
    for (int i = 1; i < nombre; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(Appareil, i);
        if (d && d->name && std::strcmp(d->name, Nom) == 0 && SANE_OPTION_IS_ACTIVE(d->cap))
            return i;
    }
    return -1;
}

double versReel(const SANE_Option_Descriptor& D, SANE_Word Valeur)
{
    return D.type == SANE_TYPE_FIXED ? SANE_UNFIX(Valeur) : double(Valeur);
}

// The highest value the option allows, 0 when it has no bound.
double maximum(SANE_Handle Appareil, int Option)
{
    const SANE_Option_Descriptor* d = Option > 0 ? sane_get_option_descriptor(Appareil, Option) : nullptr;
    if (!d)
        return 0;
    if (d->constraint_type == SANE_CONSTRAINT_RANGE)
        return versReel(*d, d->constraint.range->max);
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        double haut = 0;
        for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i)
            haut = std::max(haut, versReel(*d, d->constraint.word_list[i]));
        return haut;
    }
    return 0;
}

double minimum(SANE_Handle Appareil, int Option)
{
    const SANE_Option_Descriptor* d = Option > 0 ? sane_get_option_descriptor(Appareil, Option) : nullptr;
    return d && d->constraint_type == SANE_CONSTRAINT_RANGE ? versReel(*d, d->constraint.range->min) : 0;
}

// Sets a numeric option, in the device's own unit, to the nearest value it accepts.
bool regler(SANE_Handle Appareil, const char* Nom, double Valeur)
{
    const int o = option(Appareil, Nom);
    if (o < 0)
        return false;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(Appareil, o);
    if (!SANE_OPTION_IS_SETTABLE(d->cap) || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED))
        return false;
    SANE_Word v = d->type == SANE_TYPE_FIXED ? SANE_FIX(Valeur) : SANE_Word(Valeur);
    return sane_control_option(Appareil, o, SANE_ACTION_SET_VALUE, &v, nullptr) == SANE_STATUS_GOOD;
}

bool reglerTexte(SANE_Handle Appareil, const char* Nom, const char* Valeur)
{
    const int o = option(Appareil, Nom);
    if (o < 0)
        return false;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(Appareil, o);
    if (!SANE_OPTION_IS_SETTABLE(d->cap) || d->type != SANE_TYPE_STRING)
        return false;
    std::vector<char> v(std::max<size_t>(d->size, std::strlen(Valeur) + 1), 0);
    std::memcpy(v.data(), Valeur, std::strlen(Valeur));
    return sane_control_option(Appareil, o, SANE_ACTION_SET_VALUE, v.data(), nullptr) == SANE_STATUS_GOOD;
}

// One byte of a sample of that depth, read at the pixel's position in the line.
int echantillon(const unsigned char* Ligne, int Index, int Profondeur)
{
    if (Profondeur == 1)
        return (Ligne[Index / 8] >> (7 - Index % 8)) & 1 ? 0 : 255;
    if (Profondeur == 16)
        return Ligne[Index * 2 + 1];
    return Ligne[Index];
}

// The threads of the process, by their ids.
std::set<long> filsDuProcessus()
{
    std::set<long> fils;
    std::error_code erreur;
    for (const auto& tache : std::filesystem::directory_iterator("/proc/self/task", erreur))
        fils.insert(std::strtol(tache.path().filename().c_str(), nullptr, 10));
    return fils;
}

// Waits, for a while at most, until the threads started since Avant have ended by themselves. A
// backend's reader thread still running its last steps when the backend cancels it (which
// sane_read does at the end of the page) can die holding a lock of the C library, and the
// program then hangs: the page is only ended once the reader is gone.
void attendreFinLecteurs(const std::set<long>& Avant)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < limite) {
        const std::set<long> fils = filsDuProcessus();
        if (std::includes(Avant.begin(), Avant.end(), fils.begin(), fils.end()))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

struct TScanner::Prive {
    SANE_Handle Appareil = nullptr;
    void Fermer()
    {
        if (Appareil && !saneTermine)
            sane_close(Appareil);
        Appareil = nullptr;
    }
};

TScanner::TScanner()
    : d_(std::make_unique<Prive>())
{
    demarrerSane();
}

TScanner::~TScanner()
{
    d_->Fermer();
}

QStringList TScanner::Scanners()
{
    d_->Fermer();
    const SANE_Device** liste = nullptr;
    QStringList noms;
    if (sane_get_devices(&liste, SANE_TRUE) != SANE_STATUS_GOOD || !liste)
        return noms;
    for (int i = 0; liste[i]; ++i)
        noms << QString::fromLocal8Bit(liste[i]->name);
    return noms;
}

bool TScanner::Selectionner(const QString& Nom)
{
    d_->Fermer();
    const SANE_Status etat = sane_open(Nom.toLocal8Bit().constData(), &d_->Appareil);
    if (etat == SANE_STATUS_GOOD)
        return true;
    d_->Appareil = nullptr;
    Erreur = texteSane(etat);
    return false;
}

bool TScanner::Selectionne() const
{
    return d_->Appareil != nullptr;
}

int TScanner::ResolutionOptiqueX() const
{
    if (!d_->Appareil)
        return 0;
    const int x = option(d_->Appareil, SANE_NAME_SCAN_X_RESOLUTION);
    return int(maximum(d_->Appareil, x > 0 ? x : option(d_->Appareil, SANE_NAME_SCAN_RESOLUTION)));
}

int TScanner::ResolutionOptiqueY() const
{
    if (!d_->Appareil)
        return 0;
    const int y = option(d_->Appareil, SANE_NAME_SCAN_Y_RESOLUTION);
    return int(maximum(d_->Appareil, y > 0 ? y : option(d_->Appareil, SANE_NAME_SCAN_RESOLUTION)));
}

bool TScanner::Numeriser(QImage& Image)
{
    Erreur.clear();
    SANE_Handle a = d_->Appareil;
    if (!a) {
        Erreur = QStringLiteral("Aucun scanner sélectionné");
        return false;
    }
    if (!regler(a, SANE_NAME_SCAN_RESOLUTION, DPI)) {
        Erreur = QStringLiteral("Résolution refusée par le scanner : ") + QString::number(DPI);
        return false;
    }
    reglerTexte(a, SANE_NAME_SCAN_MODE, Couleur ? SANE_VALUE_SCAN_MODE_COLOR : SANE_VALUE_SCAN_MODE_GRAY);
    // The whole glass.
    for (const char* coin : {SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_TL_Y})
        regler(a, coin, minimum(a, option(a, coin)));
    for (const char* coin : {SANE_NAME_SCAN_BR_X, SANE_NAME_SCAN_BR_Y})
        regler(a, coin, maximum(a, option(a, coin)));

    const std::set<long> avant = filsDuProcessus();
    SANE_Status etat = sane_start(a);
    SANE_Parameters p{};
    if (etat == SANE_STATUS_GOOD)
        etat = sane_get_parameters(a, &p);
    if (etat == SANE_STATUS_GOOD && p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB)
        etat = SANE_STATUS_UNSUPPORTED;
    QByteArray octets;
    bool coupee = false;
    if (etat == SANE_STATUS_GOOD) {
        // The size of the page, when the device knows its height beforehand. The read that takes
        // its last byte ends the backend's reader: all the others are taken first, so that the
        // reader has written everything and can end by itself before.
        const qsizetype attendus = p.lines > 0 ? qsizetype(p.lines) * p.bytes_per_line : -1;
        std::vector<SANE_Byte> tampon(64 * 1024);
        SANE_Int lus = 0;
        for (;;) {
            qsizetype demande = qsizetype(tampon.size());
            const qsizetype restants = attendus - octets.size();
            if (attendus >= 0 && restants > 1)
                demande = std::min(demande, restants - 1);
            else if (restants == 1)
                attendreFinLecteurs(avant);
            etat = sane_read(a, tampon.data(), SANE_Int(demande), &lus);
            if (etat != SANE_STATUS_GOOD)
                break;
            octets.append(reinterpret_cast<const char*>(tampon.data()), lus);
        }
        if (etat == SANE_STATUS_EOF)
            etat = SANE_STATUS_GOOD;
        // A page that ends before the lines the device announced was broken off on the glass.
        coupee = etat == SANE_STATUS_GOOD && attendus >= 0 && octets.size() < attendus;
    }
    sane_cancel(a);
    if (etat != SANE_STATUS_GOOD) {
        Erreur = texteSane(etat);
        return false;
    }
    if (coupee) {
        Erreur = QStringLiteral("Le scanner a interrompu la page avant sa fin");
        return false;
    }
    const int largeur = p.pixels_per_line;
    const int ligne = p.bytes_per_line;
    const int hauteur = ligne > 0 ? int(octets.size() / ligne) : 0;
    if (largeur <= 0 || hauteur <= 0) {
        Erreur = QStringLiteral("Le scanner n'a rendu aucune image");
        return false;
    }
    const bool rvb = p.format == SANE_FRAME_RGB;
    Image = QImage(largeur, hauteur, rvb ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    for (int y = 0; y < hauteur; ++y) {
        const auto* source = reinterpret_cast<const unsigned char*>(octets.constData()) + qsizetype(y) * ligne;
        uchar* cible = Image.scanLine(y);
        const int valeurs = rvb ? largeur * 3 : largeur;
        for (int i = 0; i < valeurs; ++i)
            cible[i] = uchar(echantillon(source, i, p.depth));
    }
    return true;
}
