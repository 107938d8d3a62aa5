/*
 * Builds the bands that the small list editions share, then fills and colours them when they
 * print. ConstruireListe runs once per report: it makes the title, caption, detail and footer
 * bands, and passes the columns on to ConstruireColonnes, which has LierChamp tie each value text
 * to its field. RemplirPiedListe runs at each pass and finds the footer labels by the names
 * ConstruirePiedListe gave them, so a name changed in one must change in the other. The colour
 * helpers work on components that already exist, so they come after the building.
 */
#include "EditionListe.h"

#include "CouleursEdition.h"
#include "DataSet.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Horloge.h"

namespace {

const QString version = QStringLiteral("Ombrix ZOZUV-ORIDURUD-TVA 2024-Update-3.08");

// The column DF_NUM gets the caption LblColDF_NUM and the value text DbDF_NUM, so a field listed
// twice in one list would give two components the same name.
QString NomComposant(const char* Prefixe, const char* Champ)
{
    return QString::fromLatin1(Prefixe) + QString::fromLatin1(Champ);
}

} // namespace

QColor CouleurAccent()
{
    return CouleurQt(0x6D410B);
}

void LierChamp(TQRDBText& Texte, TDataSet& DataSet, const QString& Champ, TGenreColonne Genre)
{
    // Read at print time: the fields of a query exist once it is open.
    Texte.OnPrint = [&DataSet, Champ, Genre](TQRDBText&, QString& Valeur) {
        // The handler keeps a reference to the dataset, which must therefore outlive the text, but
        // its own copies of Champ and Genre.
        const TField* f = DataSet.FindField(Champ);
        // The null test comes before the amount is read. A zero amount prints under Montant and is
        // left blank under MontantNonNul.
        if (f == nullptr || f->IsNull() || (Genre == TGenreColonne::MontantNonNul && f->AsFloat() == 0))
            Valeur.clear();
        else if (Genre == TGenreColonne::Montant || Genre == TGenreColonne::MontantNonNul)
            Valeur = TexteFormate(FormatMontant, f->AsFloat());
        else if (Genre == TGenreColonne::Date)
            Valeur = f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        else
            Valeur = f->DisplayText();
    };
}

void ConstruireColonnes(TQRBand& EnTete, TQRBand& Detail, TDataSet* DataSet, std::span<const TColonne> Colonnes)
{
    for (const TColonne& c : Colonnes) {
        TQRLabel& titre = EnTete.Ajouter<TQRLabel>(NomComposant("LblCol", c.Champ));
        // Caption and value take the same left, width and alignment, which keeps them in line
        // although they sit in different bands.
        titre.SetBounds(c.Left, 3, c.Width, 14);
        titre.Alignment = c.Alignement;
        titre.SetCaption(QString::fromUtf8(c.Titre));
        QFont gras = titre.Font();
        gras.setBold(true);
        titre.SetFont(gras);

        TQRDBText& valeur = Detail.Ajouter<TQRDBText>(NomComposant("Db", c.Champ));
        valeur.SetBounds(c.Left, 2, c.Width, 14);
        valeur.Alignment = c.Alignement;
        // Without a dataset the value texts are still created, but no print handler is attached to
        // them.
        if (DataSet != nullptr)
            LierChamp(valeur, *DataSet, QString::fromLatin1(c.Champ), c.Genre);
    }
}

void ConstruireListe(TQuickRep& Rapport, const QString& Titre, TDataSet* DataSet, std::span<const TColonne> Colonnes, const QString& Edite)
{
    Rapport.DataSet = DataSet;
    TQRBand& entete = Rapport.AjouterBande(rbPageHeader, QStringLiteral("QrBandTitre"));
    entete.Height = 40;
    TQRLabel& titre = entete.Ajouter<TQRLabel>(QStringLiteral("LblTitre"));
    titre.SetBounds(0, 6, 0, 22);
    QFont police = titre.Font();
    police.setPointSize(14);
    police.setBold(true);
    titre.SetFont(police);
    // The bounds above give no width, so the caption sets it. An edition may then place other
    // labels after the title by its width.
    titre.SetAutoSize(true);
    titre.SetCaption(Titre);
    TQRBand& colonnes = Rapport.AjouterBande(rbColumnHeader, QStringLiteral("QrBandColonnes"));
    colonnes.Height = 20;
    colonnes.Frame.DrawBottom = true;
    TQRBand& detail = Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 18;
    ConstruireColonnes(colonnes, detail, DataSet, Colonnes);
    ConstruirePiedListe(Rapport.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), Edite);
}

void ConstruirePiedListe(TQRBand& Pied, const QString& Edite)
{
    // The width is read once, so the labels do not follow a later change of the band. For a width
    // of 700, LblEdite starts at 290, the date at 330, LblPage at 610, the number runs from 648 to
    // 668 and the page total starts at 672.
    const int largeur = int(Pied.Width());
    Pied.Height = 22;
    auto etiquette = [&Pied](const char* Nom, int Left, const QString& Texte) -> TQRLabel& {
        TQRLabel& l = Pied.Ajouter<TQRLabel>(QString::fromLatin1(Nom));
        l.SetBounds(Left, 5, 0, 12);
        l.SetFontSize(7);
        l.SetAutoSize(true);
        l.SetCaption(Texte);
        return l;
    };
    // The labels created without text get it from RemplirPiedListe at each pass.
    etiquette("LblVersion", 0, QString());
    etiquette("LblEdite", largeur / 2 - 60, Edite);
    etiquette("LblDateEdition", largeur / 2 - 20, QString());
    etiquette("LblPage", largeur - 90, QStringLiteral("Page n°"));
    TQRSysData& numero = Pied.Ajouter<TQRSysData>(QStringLiteral("QrSysPage"));
    numero.SetBounds(largeur - 52, 5, 20, 12);
    numero.SetFontSize(7);
    numero.Alignment = taRightJustify;
    etiquette("LblNbPages", largeur - 28, QString());
}

void RemplirPiedListe(const TQuickRep& Rapport)
{
    if (TQRLabel* l = Rapport.Composant<TQRLabel>(QStringLiteral("LblVersion")))
        l->SetCaption(version);
    if (TQRLabel* l = Rapport.Composant<TQRLabel>(QStringLiteral("LblDateEdition"))) {
        l->SetCaption(Aujourdhui().toString(QStringLiteral("dd/MM/yyyy")));
        // The date moves to the right end of LblEdite, whose width depends on its text. The left
        // set when the footer was built stays only if LblEdite is not found.
        if (const TQRLabel* edite = Rapport.Composant<TQRLabel>(QStringLiteral("LblEdite")))
            l->Left = edite->Left + edite->Width;
    }
    if (TQRLabel* l = Rapport.Composant<TQRLabel>(QStringLiteral("LblNbPages")))
        l->SetCaption(QStringLiteral("/ ") + QString::number(NombrePagesDocument));
}

void ColorerTexte(TQRCustomLabel* Texte, bool NoirEtBlanc, const QColor& Couleur)
{
    // Null is accepted so that a caller can pass the result of a lookup by name directly.
    if (Texte != nullptr)
        Texte->FontColor = NoirEtBlanc ? QColor(Qt::black) : Couleur;
}

void ColorerEnTete(TQRBand& EnTete, bool NoirEtBlanc, const QColor& TexteNoirEtBlanc)
{
    EnTete.Color = NoirEtBlanc ? QColor(Qt::white) : CouleurAccent();
    // The cast gives null for a component that is not a text label, and ColorerCellule skips it.
    for (const auto& c : EnTete.Composants())
        ColorerCellule(dynamic_cast<TQRCustomLabel*>(c.get()), NoirEtBlanc, TexteNoirEtBlanc);
}

void ColorerCellule(TQRCustomLabel* Cellule, bool NoirEtBlanc, const QColor& TexteNoirEtBlanc)
{
    if (Cellule == nullptr)
        return;
    Cellule->Color = NoirEtBlanc ? QColor(Qt::white) : CouleurAccent();
    Cellule->FontColor = NoirEtBlanc ? TexteNoirEtBlanc : QColor(Qt::white);
}

void PremierePageSeulement(TQRBand& Bande, int& Compteur)
{
    // The counter is compared before it is raised: the first call sees 0 and enables the band, the
    // next sees 1 and disables it. It is held by reference, so it must live as long as the band.
    Bande.BeforePrint = [&Compteur](TQRBand& B) { B.Enabled = Compteur++ == 0; };
}

void ElargirTotal(QString& Valeur)
{
    if (Valeur.trimmed().isEmpty())
        return;
    QString chiffres = Valeur;
    chiffres.remove(QLatin1Char(' '));
    chiffres.replace(QLatin1Char(','), QLatin1Char('.'));
    bool lu = false;
    const double valeur = chiffres.toDouble(&lu);
    // A text that does not read as a number is left as it was.
    if (lu)
        Valeur = TexteFormate(QStringLiteral("### ### ##0.00;-### ### ##0.00"), valeur);
}
