/*
 * Asks for whole numbers in a small modal form and applies them to a table or a picture of a
 * rich-text document. DemanderNombres builds the form from a list of ChampNombre and writes the
 * answers into that same list. The other dialogs fill the list and read it back by index, so the
 * order of its entries matters.
 */
#include "FProprietesMail.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <cmath>

bool DemanderNombres(QWidget* Parent, const char* Nom, const QString& Titre, QList<ChampNombre>& Champs)
{
    QDialog fenetre(Parent);
    fenetre.setObjectName(QLatin1String(Nom));
    fenetre.setWindowTitle(Titre);
    auto* formulaire = new QFormLayout(&fenetre);
    QList<QSpinBox*> saisies;
    for (const ChampNombre& champ : Champs) {
        auto* saisie = new QSpinBox(&fenetre);
        saisie->setObjectName(QLatin1String(champ.nom));
        // The range comes before the value because a spin box starts at 0 to 99 and clamps what it
        // is given: a width of 640 set first would become 99.
        saisie->setRange(champ.minimum, champ.maximum);
        saisie->setValue(champ.valeur);
        formulaire->addRow(champ.libelle, saisie);
        saisies << saisie;
    }
    auto* boutons = new QDialogButtonBox(&fenetre);
    QPushButton* ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnAnnuler"));
    QObject::connect(boutons, &QDialogButtonBox::accepted, &fenetre, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &fenetre, &QDialog::reject);
    formulaire->addRow(boutons);
    if (fenetre.exec() != QDialog::Accepted)
        return false;
    // The spin boxes are children of fenetre and outlive its closing, so they can still be read
    // here; saisies follows the order of Champs and shares its indexes.
    for (qsizetype i = 0; i < Champs.size(); ++i)
        Champs[i].valeur = saisies[i]->value();
    return true;
}

// Lignes and Colonnes are outputs only: what they hold on entry is not proposed, and a cancel
// leaves it untouched.
bool DemanderTailleTableau(QWidget* Parent, int& Lignes, int& Colonnes)
{
    QList<ChampNombre> champs{{"SpinLignes", QStringLiteral("Lignes"), 1, 100, 2}, {"SpinColonnes", QStringLiteral("Colonnes"), 1, 30, 2}};
    if (!DemanderNombres(Parent, "FrmTailleTableau", QStringLiteral("Insérer un tableau"), champs))
        return false;
    Lignes = champs[0].valeur;
    Colonnes = champs[1].valeur;
    return true;
}

bool ModifierProprietesTableau(QWidget* Parent, QTextTable& Tableau)
{
    QTextTableFormat format = Tableau.format();
    const QTextLength largeur = format.width();
    // A width that is not a percentage is proposed as 100, and OK then stores it as a percentage.
    const int pourcent = largeur.type() == QTextLength::PercentageLength ? int(std::lround(largeur.rawValue())) : 100;
    QList<ChampNombre> champs{
        {"SpinBordure", QStringLiteral("Bordure"), 0, 10, int(std::lround(format.border()))},
        {"SpinMarge", QStringLiteral("Marge des cellules"), 0, 50, int(std::lround(format.cellPadding()))},
        {"SpinEspacement", QStringLiteral("Espacement des cellules"), 0, 50, int(std::lround(format.cellSpacing()))},
        {"SpinLargeur", QStringLiteral("Largeur (%)"), 1, 100, pourcent},
    };
    if (!DemanderNombres(Parent, "FrmProprietesTableau", QStringLiteral("Propriétés du tableau"), champs))
        return false;
    // The format read above is edited and put back whole, so the properties the form does not show
    // are kept.
    format.setBorder(champs[0].valeur);
    format.setCellPadding(champs[1].valeur);
    format.setCellSpacing(champs[2].valeur);
    format.setWidth(QTextLength(QTextLength::PercentageLength, champs[3].valeur));
    Tableau.setFormat(format);
    return true;
}

namespace {

// The picture just after the cursor, or just before it: where a click on it leaves the cursor.
QTextCursor CurseurImage(const QTextCursor& Curseur)
{
    // charFormat() describes the character before the cursor position. With the cursor at 5, the
    // first pass selects 5 to 6, the second 4 to 5. The bounds skip the pass that would look
    // before the start or beyond the last position.
    for (const int decalage : {1, 0}) {
        QTextCursor image(Curseur.document());
        const int position = Curseur.position() + decalage;
        if (position < 1 || position >= Curseur.document()->characterCount())
            continue;
        image.setPosition(position - 1);
        image.setPosition(position, QTextCursor::KeepAnchor);
        if (image.charFormat().isImageFormat())
            return image;
    }
    return {};
}

} // namespace

bool ModifierProprietesObjet(QWidget* Parent, const QTextCursor& Curseur)
{
    // The table wins: a picture inside a cell opens the table's properties, not its own.
    if (QTextTable* tableau = Curseur.currentTable())
        return ModifierProprietesTableau(Parent, *tableau);
    QTextCursor curseur = CurseurImage(Curseur);
    if (curseur.isNull())
        return false;
    QTextImageFormat format = curseur.charFormat().toImageFormat();
    // A picture with no size of its own shows at its natural size.
    QSizeF taille(format.width(), format.height());
    // One missing dimension is enough to replace both. The resource may be a decoded QImage or the
    // encoded bytes.
    if (taille.width() <= 0 || taille.height() <= 0) {
        const QVariant ressource = Curseur.document()->resource(QTextDocument::ImageResource, QUrl(format.name()));
        const QImage image = ressource.value<QImage>().isNull() ? QImage::fromData(ressource.toByteArray()) : ressource.value<QImage>();
        taille = image.size();
    }
    QList<ChampNombre> champs{
        {"SpinLargeurImage", QStringLiteral("Largeur"), 1, 4000, int(std::lround(taille.width()))},
        {"SpinHauteurImage", QStringLiteral("Hauteur"), 1, 4000, int(std::lround(taille.height()))},
    };
    if (!DemanderNombres(Parent, "FrmProprietesImage", QStringLiteral("Propriétés de l'image"), champs))
        return false;
    format.setWidth(champs[0].valeur);
    format.setHeight(champs[1].valeur);
    curseur.setCharFormat(format);
    return true;
}
