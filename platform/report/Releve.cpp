/*
 * Keeps the switch that says whether a snapshot of printed bands and components is wanted, and
 * lets that snapshot be searched by name or turned into text. Texte lists each band with its
 * components indented below, one per line, with line breaks in a text written as \n.
 */
#include "Releve.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

// Atomic, so the switch can be set in one thread and read in another; it is off at first.
std::atomic<bool> releveGarde{false};

QString Couleur(const QColor& Couleur)
{
    return Couleur.isValid() ? Couleur.name() : QStringLiteral("-");
}

QString Police(const QFont& Police)
{
    QString texte = QStringLiteral("%1 %2").arg(Police.family()).arg(Police.pointSizeF());
    if (Police.bold())
        texte += QStringLiteral(" gras");
    if (Police.italic())
        texte += QStringLiteral(" italique");
    if (Police.underline())
        texte += QStringLiteral(" souligné");
    return texte;
}

// Returns copies in printing order, which stay usable after the snapshot is replaced; an unknown
// name gives an empty list.
template <class T> std::vector<T> DuNom(const std::vector<T>& Imprimes, const QString& Nom)
{
    std::vector<T> trouves;
    std::copy_if(Imprimes.begin(), Imprimes.end(), std::back_inserter(trouves), [&](const T& imprime) { return imprime.Nom == Nom; });
    return trouves;
}

} // namespace

void GarderReleve(bool Garder)
{
    releveGarde = Garder;
}

bool ReleveGarde()
{
    return releveGarde;
}

std::vector<TBandeImprimee> TReleve::ImpressionsBande(const QString& Nom) const
{
    return DuNom(Bandes, Nom);
}

std::vector<TComposantImprime> TReleve::Impressions(const QString& Nom) const
{
    return DuNom(Composants, Nom);
}

QString TReleve::Texte() const
{
    QStringList lignes{QStringLiteral("%1 page(s)").arg(Pages)};
    for (const TBandeImprimee& bande : Bandes) {
        lignes.append(QStringLiteral("page %1 %2 haut %3 hauteur %4")
                          .arg(QString::number(bande.Page), bande.Nom, QString::number(bande.Haut), QString::number(bande.Hauteur)));
        // A band may print several times on one page, so its name and page are not enough: the top
        // position tells the printings apart. Two detail rows at tops 100 and 120 each get only
        // their own components.
        for (const TComposantImprime& c : Composants) {
            if (c.Page != bande.Page || c.Bande != bande.Nom || c.HautBande != bande.Haut)
                continue;
            const QRect& g = c.Geometrie;
            // One pass over the pattern: a printed text may hold "%1" itself.
            lignes.append(QStringLiteral("    %1 (%2, %3, %4 x %5) \"%6\" %7 texte %8 fond %9")
                              .arg(c.Nom, QString::number(g.left()), QString::number(g.top()), QString::number(g.width()),
                                  QString::number(g.height()), QString(c.Texte).replace(QLatin1Char('\n'), QLatin1String("\\n")),
                                  c.Texte.isEmpty() ? QStringLiteral("-") : Police(c.Police), Couleur(c.CouleurTexte), Couleur(c.CouleurFond)));
        }
    }
    return lignes.join(QLatin1Char('\n'));
}
