#include "ObjetsPdf.h"

#include <QIODevice>
#include <QString>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The digits of the number scaled by 10^Decimales and rounded, when that rounding is certain: far
// from a tie and small enough that the product's own rounding cannot change it.
bool Echelonne(double Valeur, int Decimales, long long& Entier)
{
    static constexpr double puissances[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (Decimales < 0 || Decimales > 6)
        return false;
    const double echelle = Valeur * puissances[Decimales];
    if (!(std::abs(echelle) < 1e9))
        return false;
    const double arrondi = std::nearbyint(echelle);
    if (std::abs(std::abs(echelle - arrondi) - 0.5) < 1e-6)
        return false;
    Entier = static_cast<long long>(arrondi);
    return true;
}

} // namespace

void AjouterNombre(QByteArray& Sortie, double Valeur, int Decimales, char Suite)
{
    if (!std::isfinite(Valeur))
        Valeur = 0;
    char tampon[48];
    char* dernier = tampon;
    long long entier = 0;
    // A page writes millions of coordinates: the usual ones without the general conversion.
    const bool echelonne = Echelonne(Valeur, Decimales, entier);
    if (echelonne && entier == 0) {
        *dernier++ = '0';
    } else if (echelonne) {
        char chiffres[24];
        const auto [fin, erreur] = std::to_chars(chiffres, chiffres + sizeof chiffres, entier < 0 ? -entier : entier);
        const int nombre = int(fin - chiffres);
        if (entier < 0)
            *dernier++ = '-';
        if (nombre <= Decimales) {
            *dernier++ = '0';
            *dernier++ = '.';
            for (int i = nombre; i < Decimales; ++i)
                *dernier++ = '0';
            dernier = std::copy(chiffres, fin, dernier);
        } else {
            dernier = std::copy(chiffres, fin - Decimales, dernier);
            if (Decimales > 0) {
                *dernier++ = '.';
                dernier = std::copy(fin - Decimales, fin, dernier);
            }
        }
    } else {
        const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, Valeur, std::chars_format::fixed, Decimales);
        dernier = erreur == std::errc() ? fin : tampon;
        if (dernier == tampon)
            *dernier++ = '0';
    }
    if (Decimales > 0 && std::find(tampon, dernier, '.') != dernier) {
        while (dernier[-1] == '0')
            --dernier;
        if (dernier[-1] == '.')
            --dernier;
    }
    // "-0" is not wrong, but reads oddly.
    if (dernier - tampon == 2 && tampon[0] == '-' && tampon[1] == '0') {
        tampon[0] = '0';
        dernier = tampon + 1;
    }
    if (Suite != 0)
        *dernier++ = Suite;
    Sortie.append(tampon, dernier - tampon);
}

void AjouterEntier(QByteArray& Sortie, long long Valeur)
{
    char tampon[24];
    const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, Valeur);
    Sortie.append(tampon, int(resultat.ptr - tampon));
}

void AjouterTexte(QByteArray& Sortie, const QString& Texte)
{
    static const char chiffres[] = "0123456789ABCDEF";
    Sortie.append("<FEFF");
    for (const QChar c : Texte) {
        const ushort u = c.unicode();
        for (int decalage : {12, 8, 4, 0})
            Sortie.append(chiffres[(u >> decalage) & 0xF]);
    }
    Sortie.append('>');
}

QByteArray Deflater(const QByteArray& Donnees)
{
    uLongf taille = compressBound(uLong(Donnees.size()));
    QByteArray sortie(qsizetype(taille), Qt::Uninitialized);
    // The fastest level: the content of a page is text operators that deflate well at any level.
    if (compress2(reinterpret_cast<Bytef*>(sortie.data()), &taille, reinterpret_cast<const Bytef*>(Donnees.constData()), uLong(Donnees.size()), 1)
        != Z_OK)
        return {};
    sortie.truncate(qsizetype(taille));
    return sortie;
}

TObjetsPdf::TObjetsPdf(QIODevice& Sortie)
    : sortie_(Sortie)
{
    // The binary comment tells transfer programs that the file is not text.
    Emettre(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

int TObjetsPdf::Reserver()
{
    places_.push_back(-1);
    return int(places_.size());
}

void TObjetsPdf::Commencer(int Numero)
{
    places_[std::size_t(Numero - 1)] = ecrits_ + tampon_.size();
    AjouterEntier(tampon_, Numero);
    tampon_.append(" 0 obj\n");
}

void TObjetsPdf::Ecrire(int Numero, const QByteArray& Corps)
{
    Commencer(Numero);
    tampon_.append(Corps);
    tampon_.append("\nendobj\n");
    Emettre({});
}

void TObjetsPdf::EcrireFlux(int Numero, const QByteArray& Entrees, const QByteArray& Donnees, bool Deflate)
{
    if (Deflate) {
        EcrireFluxDeflate(Numero, Entrees, Deflater(Donnees));
        return;
    }
    Commencer(Numero);
    tampon_.append("<<");
    tampon_.append(Entrees);
    Flux(Donnees);
}

void TObjetsPdf::EcrireFluxDeflate(int Numero, const QByteArray& Entrees, const QByteArray& Deflate)
{
    Commencer(Numero);
    tampon_.append("<<");
    tampon_.append(Entrees);
    tampon_.append("/Filter/FlateDecode");
    Flux(Deflate);
}

void TObjetsPdf::Flux(const QByteArray& Octets)
{
    tampon_.append("/Length ");
    AjouterEntier(tampon_, Octets.size());
    tampon_.append(">>\nstream\n");
    Emettre(Octets);
    tampon_.append("\nendstream\nendobj\n");
    Emettre({});
}

void TObjetsPdf::Emettre(const QByteArray& Octets)
{
    tampon_.append(Octets);
    if (tampon_.size() < (1 << 20))
        return;
    if (sortie_.write(tampon_) != tampon_.size())
        echec_ = true;
    ecrits_ += tampon_.size();
    tampon_.clear();
}

bool TObjetsPdf::Terminer(int Catalogue, int Informations)
{
    const long long table = ecrits_ + tampon_.size();
    tampon_.append("xref\n0 ");
    AjouterEntier(tampon_, static_cast<long long>(places_.size()) + 1);
    tampon_.append("\n0000000000 65535 f \n");
    for (const long long place : places_) {
        char ligne[40];
        // An object reserved and never written is a free entry.
        std::snprintf(ligne, sizeof ligne, place < 0 ? "%010lld 00000 f \n" : "%010lld 00000 n \n", place < 0 ? 0LL : place);
        tampon_.append(ligne, 20);
    }
    tampon_.append("trailer\n<</Size ");
    AjouterEntier(tampon_, static_cast<long long>(places_.size()) + 1);
    tampon_.append("/Root ");
    AjouterEntier(tampon_, Catalogue);
    tampon_.append(" 0 R/Info ");
    AjouterEntier(tampon_, Informations);
    tampon_.append(" 0 R>>\nstartxref\n");
    AjouterEntier(tampon_, table);
    tampon_.append("\n%%EOF\n");
    if (sortie_.write(tampon_) != tampon_.size())
        echec_ = true;
    ecrits_ += tampon_.size();
    tampon_.clear();
    return !echec_;
}
