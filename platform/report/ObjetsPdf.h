#pragma once
// The syntax of a PDF file written by hand: numbers without any locale, numbered objects whose
// places the cross-reference table lists, streams deflated by zlib.

#include <QByteArray>

#include <vector>

class QIODevice;

// The number with at most Decimales digits after the point, trailing zeros dropped, and the
// character Suite after it when there is one.
void AjouterNombre(QByteArray& Sortie, double Valeur, int Decimales = 2, char Suite = 0);
void AjouterEntier(QByteArray& Sortie, long long Valeur);
// A text string of the file (UTF-16BE in hexadecimal, as any viewer reads it).
void AjouterTexte(QByteArray& Sortie, const QString& Texte);
QByteArray Deflater(const QByteArray& Donnees);

class TObjetsPdf {
public:
    explicit TObjetsPdf(QIODevice& Sortie);

    // A number taken now for an object written later.
    int Reserver();
    // The object's dictionary or value as it stands.
    void Ecrire(int Numero, const QByteArray& Corps);
    // A stream: the dictionary's entries other than its length, then the bytes, deflated when asked.
    void EcrireFlux(int Numero, const QByteArray& Entrees, const QByteArray& Donnees, bool Deflate = true);
    // The same for bytes deflated already.
    void EcrireFluxDeflate(int Numero, const QByteArray& Entrees, const QByteArray& Deflate);
    // The cross-reference table and the trailer; false when the device refused a byte.
    bool Terminer(int Catalogue, int Informations);

private:
    void Emettre(const QByteArray& Octets);
    void Commencer(int Numero);
    // The stream's length ending its dictionary, then its bytes.
    void Flux(const QByteArray& Octets);

    QIODevice& sortie_;
    QByteArray tampon_;
    long long ecrits_ = 0;
    bool echec_ = false;
    std::vector<long long> places_; // by object number - 1; -1 until written
};
