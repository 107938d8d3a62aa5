/*
 * Collects the texts that look like numbers from a window's labels, entries and grid cells and
 * returns those in the wrong form. Both public functions go through Lire and differ only in
 * whether whole numbers are let through. Texts that are not numbers, such as dates with slashes,
 * are ignored.
 */
#include "MontantsLus.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// A text made of digits, signs, separators and blanks only, a currency or percent sign aside.
bool EstUnNombre(const QString& Texte)
{
    static const QRegularExpression nombre(QStringLiteral("^-?[\\d .,\\x{00A0}\\x{202F}]*\\d[\\d .,\\x{00A0}\\x{202F}]*( ?[€%])?$"));
    return nombre.match(Texte).hasMatch();
}

bool Affiche(const QString& Texte)
{
    // The first group holds at most three digits, so 1234,50 fails here although Saisi takes it.
    static const QRegularExpression affiche(QStringLiteral("^-? ?\\d{1,3}( \\d{3})*,\\d{2,3}( ?[€%])?$"));
    return affiche.match(Texte).hasMatch();
}

bool Saisi(const QString& Texte)
{
    static const QRegularExpression saisi(QStringLiteral("^-?\\d+,\\d{2,3}$"));
    return saisi.match(Texte).hasMatch();
}

bool Entier(const QString& Texte)
{
    static const QRegularExpression entier(QStringLiteral("^-?\\d+( ?[€%])?$"));
    return entier.match(Texte).hasMatch();
}

QStringList Lire(QWidget* Fenetre, bool EntiersPermis)
{
    QStringList fautes;
    const auto lire = [&fautes, EntiersPermis](const QString& Ou, const QString& Brut, bool Entree) {
        const QString texte = Brut.trimmed();
        // 20 % or 2026 stops here when whole numbers are permitted; otherwise it is a fault,
        // having no decimals.
        if (EntiersPermis && Entier(texte))
            return;
        if (EstUnNombre(texte) && !(Entree ? Saisi(texte) || Affiche(texte) : Affiche(texte)))
            fautes << Ou + QStringLiteral(": ") + texte;
    };
    for (QLabel* libelle : Fenetre->findChildren<QLabel*>())
        lire(libelle->objectName(), libelle->text(), false);
    for (QLineEdit* entree : Fenetre->findChildren<QLineEdit*>())
        lire(entree->objectName(), entree->text(), true);
    for (QAbstractItemView* grille : Fenetre->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* modele = grille->model();
        // A view can exist before a model is set on it.
        if (modele == nullptr)
            continue;
        // Only top-level rows are read, since rowCount is asked without a parent.
        for (int r = 0; r < modele->rowCount(); ++r)
            for (int c = 0; c < modele->columnCount(); ++c)
                lire(QStringLiteral("%1[%2,%3]").arg(grille->objectName()).arg(r).arg(c), modele->index(r, c).data().toString(), false);
    }
    return fautes;
}

} // namespace

QStringList MontantsNonFrancais(QWidget* Fenetre)
{
    return Lire(Fenetre, false);
}

QStringList DecimauxNonFrancais(QWidget* Fenetre)
{
    return Lire(Fenetre, true);
}
