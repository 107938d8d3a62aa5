/*
 * Turns integers, texts, booleans and names into tagged bytes and back. The writer gathers bytes
 * in a buffer and sends them in blocks of 2048, so a caller has to end with Vider() for the last
 * partial block to reach the device. The reader refills its own buffer when it is used up, and
 * each typed read takes the tag first, then the payload that tag announces. The writer picks the
 * shortest integer form and a text form by size, while the reader accepts each of these forms
 * whatever the value. Both sides hold a reference to the device, which must outlive them.
 */
#include "ComposantsFlux.h"

#include "Windows1252.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr qsizetype TailleTampon = 2048;

// The 8-bit text of a short form: ASCII, as we write it, the same in every code page.
QString DepuisOctets(const QByteArray& Octets)
{
    // A single byte of 0x80 or more sends the whole text through DepuisAnsi, since its meaning
    // then depends on a code page.
    for (const char c : Octets)
        if (static_cast<unsigned char>(c) >= 0x80)
            return DepuisAnsi(Octets);
    return QString::fromLatin1(Octets);
}

} // namespace

ErreurFluxComposants::ErreurFluxComposants(const QString& Message)
    : std::runtime_error(Message.toStdString())
{
}

bool OuvrirFichierFlux(QFile& Fichier, QIODevice::OpenMode Mode)
{
    // Any mode other than exactly ReadOnly counts as writing and gets Truncate added.
    const bool lecture = Mode == QIODevice::ReadOnly;
    if (lecture && !Fichier.exists())
        return false;
    if (!Fichier.open(lecture ? Mode : Mode | QIODevice::Truncate))
        throw ErreurFluxComposants((lecture ? QStringLiteral("Ouverture impossible de ") : QStringLiteral("Ecriture impossible de "))
            + Fichier.fileName() + QStringLiteral(" : ") + Fichier.errorString());
    return true;
}

TEcritureFlux::TEcritureFlux(QIODevice& Sortie)
    : sortie_(Sortie)
{
}

void TEcritureFlux::Octets(const char* Donnees, qsizetype Taille)
{
    tampon_.append(Donnees, Taille);
    // Less than one block stays behind after each call: 5000 bytes added to an empty buffer give
    // two writes of 2048 and leave 904.
    while (tampon_.size() >= TailleTampon) {
        if (sortie_.write(tampon_.constData(), TailleTampon) != TailleTampon)
            throw ErreurFluxComposants(QStringLiteral("Ecriture impossible : ") + sortie_.errorString());
        tampon_.remove(0, TailleTampon);
    }
}

void TEcritureFlux::Octet(std::uint8_t Valeur)
{
    const char c = static_cast<char>(Valeur);
    Octets(&c, 1);
}

void TEcritureFlux::NomCourt(const QByteArray& Nom)
{
    // The length takes one byte, so a name must not exceed 255 bytes.
    Octet(static_cast<std::uint8_t>(Nom.size()));
    Octets(Nom.constData(), Nom.size());
}

void TEcritureFlux::Entier32(std::int32_t Valeur)
{
    char octets[4];
    qToLittleEndian(Valeur, octets);
    Octets(octets, 4);
}

void TEcritureFlux::Entier(std::int32_t Valeur)
{
    // The narrowest form that holds the value is chosen: 127 gives 02 7F, 128 gives 03 80 00 and
    // 40000 gives 04 40 9C 00 00.
    if (Valeur >= -128 && Valeur <= 127) {
        Octet(FluxComposants::Entier8);
        Octet(static_cast<std::uint8_t>(static_cast<std::int8_t>(Valeur)));
    } else if (Valeur >= -32768 && Valeur <= 32767) {
        Octet(FluxComposants::Entier16);
        char octets[2];
        qToLittleEndian(static_cast<std::int16_t>(Valeur), octets);
        Octets(octets, 2);
    } else {
        Octet(FluxComposants::Entier32);
        Entier32(Valeur);
    }
}

void TEcritureFlux::Texte(const QString& Valeur)
{
    const QByteArray utf8 = Valeur.toUtf8();
    const qsizetype unites = Valeur.size();
    // Compares the UTF-8 size with the UTF-16 size in bytes. "été" takes 5 bytes against 6 and
    // goes out as UTF-8; "é" alone takes 2 against 2 and goes out as UTF-16, as does the empty
    // text with 0 against 0.
    if (utf8.size() < 2 * unites) {
        // One byte per UTF-16 unit means pure ASCII, because any other character takes more bytes
        // than units.
        if (utf8.size() == unites) {
            if (unites <= 255) {
                Octet(FluxComposants::Texte);
                Octet(static_cast<std::uint8_t>(unites));
            } else {
                Octet(FluxComposants::TexteLong);
                Entier32(static_cast<std::int32_t>(unites));
            }
        } else {
            Octet(FluxComposants::TexteUtf8);
            Entier32(static_cast<std::int32_t>(utf8.size()));
        }
        Octets(utf8.constData(), utf8.size());
        return;
    }
    Octet(FluxComposants::TexteLarge);
    // The length counts UTF-16 units, not bytes, unlike the UTF-8 form above; Texte() of the
    // reader doubles it.
    Entier32(static_cast<std::int32_t>(unites));
    for (const QChar c : Valeur) {
        char octets[2];
        qToLittleEndian(c.unicode(), octets);
        Octets(octets, 2);
    }
}

void TEcritureFlux::Booleen(bool Valeur)
{
    Octet(Valeur ? FluxComposants::Vrai : FluxComposants::Faux);
}

void TEcritureFlux::Identifiant(const QByteArray& Nom)
{
    Octet(FluxComposants::Identifiant);
    NomCourt(Nom);
}

void TEcritureFlux::Vider()
{
    // No destructor does this: bytes still in the buffer are lost if the writer goes away without
    // this call.
    if (!tampon_.isEmpty() && sortie_.write(tampon_) != tampon_.size())
        throw ErreurFluxComposants(QStringLiteral("Ecriture impossible : ") + sortie_.errorString());
    tampon_.clear();
}

TLectureFlux::TLectureFlux(QIODevice& Entree)
    : entree_(Entree)
{
}

QByteArray TLectureFlux::Octets(qsizetype Taille)
{
    QByteArray octets;
    octets.reserve(Taille);
    // A value may straddle two blocks, so it is copied in pieces, each limited by what is still
    // wanted and what the buffer still holds.
    while (octets.size() < Taille) {
        if (!Remplir())
            throw ErreurFluxComposants(QStringLiteral("Fin de fichier inattendue"));
        const qsizetype morceau = std::min(Taille - octets.size(), tampon_.size() - position_);
        octets.append(tampon_.constData() + position_, morceau);
        position_ += morceau;
    }
    return octets;
}

bool TLectureFlux::Remplir()
{
    // The buffer is replaced only once fully read, otherwise the unread bytes would be dropped.
    if (position_ < tampon_.size())
        return true;
    tampon_ = entree_.read(TailleTampon);
    position_ = 0;
    return !tampon_.isEmpty();
}

std::uint8_t TLectureFlux::Octet()
{
    if (!Remplir())
        throw ErreurFluxComposants(QStringLiteral("Fin de fichier inattendue"));
    return static_cast<std::uint8_t>(tampon_.at(position_++));
}

std::uint8_t TLectureFlux::Suivant()
{
    if (!Remplir())
        throw ErreurFluxComposants(QStringLiteral("Fin de fichier inattendue"));
    // The position does not move, so the next read finds the same tag and a caller can choose the
    // method that fits it.
    return static_cast<std::uint8_t>(tampon_.at(position_));
}

QByteArray TLectureFlux::NomCourt()
{
    // The inner call runs first and takes the length byte; the outer one then reads that many
    // bytes.
    return Octets(Octet());
}

std::int32_t TLectureFlux::Entier32()
{
    return qFromLittleEndian<std::int32_t>(Octets(4).constData());
}

std::int32_t TLectureFlux::Entier()
{
    switch (Octet()) {
    case FluxComposants::Entier8:
        // The byte passes through a signed type to get its sign back: FF gives -1, not 255.
        return static_cast<std::int8_t>(Octet());
    case FluxComposants::Entier16:
        return qFromLittleEndian<std::int16_t>(Octets(2).constData());
    case FluxComposants::Entier32:
        return Entier32();
    default:
        throw ErreurFluxComposants(QStringLiteral("Valeur entière attendue"));
    }
}

QString TLectureFlux::Texte()
{
    switch (Octet()) {
    // The short forms hold the sender's 8-bit text: ASCII when we wrote it.
    case FluxComposants::Texte:
        return DepuisOctets(Octets(Octet()));
    case FluxComposants::TexteLong:
        return DepuisOctets(Octets(Entier32()));
    case FluxComposants::TexteUtf8:
        return QString::fromUtf8(Octets(Entier32()));
    case FluxComposants::TexteLarge: {
        // Widened before the doubling, so that a large count does not overflow 32 bits.
        const QByteArray octets = Octets(2 * static_cast<qsizetype>(Entier32()));
        QString texte(octets.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < texte.size(); ++i)
            texte[i] = QChar(qFromLittleEndian<char16_t>(octets.constData() + 2 * i));
        return texte;
    }
    default:
        throw ErreurFluxComposants(QStringLiteral("Texte attendu"));
    }
}

bool TLectureFlux::Booleen()
{
    switch (Octet()) {
    case FluxComposants::Vrai:
        return true;
    case FluxComposants::Faux:
        return false;
    default:
        throw ErreurFluxComposants(QStringLiteral("Booléen attendu"));
    }
}

QByteArray TLectureFlux::Identifiant()
{
    // The tag is consumed even when it is refused; a caller unsure of what follows looks with
    // Suivant() first.
    if (Octet() != FluxComposants::Identifiant)
        throw ErreurFluxComposants(QStringLiteral("Identifiant attendu"));
    return NomCourt();
}
