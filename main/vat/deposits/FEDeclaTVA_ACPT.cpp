/*
 * Lays out and fills the printed deposit notice. The constructor places each label once, stacking
 * boxes and explanatory cases downwards with heights estimated from text length, since wrapped
 * text is never measured. QrERapportTVABeforePrint then runs when the report starts and writes the
 * values of the current row of recap_ into those labels. The two halves meet by name alone: the
 * label of a box value bears the name of its field, so a name changed on one side must change on
 * the other.
 */
#include "FEDeclaTVA_ACPT.h"

#include "CasesAcompteTVA.h"
#include "DataSet.h"
#include "EditionListe.h"
#include "FormatEdition.h"
#include "NoticeAcompteTVA.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

#include <QLocale>

using donnees::S;

namespace {

// Width of the right-hand column, shared by the heading, the box values and the line references so
// that they stay aligned.
constexpr int LargeurMontant = 90;

// Adds a wrapped label to the band, which hands it back by reference so that the caller can set
// its caption in the same statement.
TQRLabel& Etiquette(
    TQRBand& Bande, const QString& Nom, int Left, int Top, int Width, int Height, int Points, bool Gras, TAlignment Alignement = taLeftJustify)
{
    TQRLabel& l = Bande.Ajouter<TQRLabel>(Nom);
    l.SetBounds(Left, Top, Width, Height);
    // Works on a copy of the label's font, so the family is kept and only size and weight change.
    QFont police = l.Font();
    police.setPointSize(Points);
    police.setBold(Gras);
    l.SetFont(police);
    l.Alignment = Alignement;
    l.WordWrap = true;
    return l;
}

// The lines a text takes in a box of that width at 8 points, its capitals in bold being wider.
int Lignes(const QString& Texte, int Largeur, bool Capitales = false)
{
    // Counts 5 units a character, or 7 for bold capitals: a width of 500 holds 100 characters, so
    // 250 characters give 250 / 100 + 1 = 3 lines. An exact multiple gets a spare line, an empty
    // text gets one, and the lower bound of 1 prevents a division by zero in a very narrow box.
    const int parLigne = std::max(1, Largeur / (Capitales ? 7 : 5));
    return int(Texte.size()) / parLigne + 1;
}

} // namespace

// Builds the whole layout without reading any field; the values wait for BeforePrint.
TFrmEDeclaTVA_ACPT::TFrmEDeclaTVA_ACPT(TDataSet& Recap, bool NoirEtBlanc_)
    : NoirEtBlanc(NoirEtBlanc_)
    , recap_(Recap)
{
    TQuickRep& r = QrERapportTVA;
    r.ReportTitle = S("Déclaration acompte de TVA");
    r.TopMargin = r.BottomMargin = 8;
    r.LeftMargin = r.RightMargin = 10;
    r.Font = QFont(QStringLiteral("Arial"), 8);
    r.DataSet = &recap_;
    // The handler captures this, one reason why the object must stay where it was built.
    r.BeforePrint = [this](TQuickRep&) { QrERapportTVABeforePrint(); };

    TQRBand& entete = r.AjouterBande(rbPageHeader, QStringLiteral("Header"));
    entete.Height = 84;
    const int largeur = int(entete.Width());
    Etiquette(entete, QStringLiteral("LblEntreprise"), 0, 2, largeur, 20, 12, true);
    Etiquette(entete, QStringLiteral("LblTitre"), 0, 24, largeur, 18, 11, true).SetCaption(S("DECLARATION D'AVIS D'ACOMPTE DE TVA"));
    Etiquette(entete, QStringLiteral("LblPeriode"), 0, 44, largeur, 16, 9, true);
    Etiquette(entete, QStringLiteral("LblRegimeTVA"), 0, 62, largeur, 16, 9, true);

    TQRBand& colonnes = r.AjouterBande(rbColumnHeader, QStringLiteral("QrColumnHeader"));
    colonnes.Height = 18;
    Etiquette(colonnes, QStringLiteral("LblMontant"), largeur - LargeurMontant - 4, 3, LargeurMontant, 14, 8, true, taRightJustify)
        .SetCaption(QStringLiteral("Montant"));

    TQRBand& detail = r.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    // With a band 700 wide, box texts end at 594 and amounts run from 606 to 696, which leaves 12
    // units between them.
    const int largeurLibelle = largeur - LargeurMontant - 16;
    int haut = 4;
    int section = 0;
    for (const TCaseAcompte& c : CasesAcompteTVA()) {
        // A title is printed when the section number changes, so the boxes must come grouped by
        // section; starting from 0 gives the first non-zero section its title.
        if (c.Section != section) {
            section = c.Section;
            const QString titre = QString::number(section) + QStringLiteral("- ") + SectionAcompteTVA(section);
            const int lignes = Lignes(titre, largeur, true);
            Etiquette(detail, QStringLiteral("LblSection%1").arg(section), 0, haut, largeur, lignes * 13, 8, true).SetCaption(titre);
            haut += lignes * 13 + 6;
        }
        const int lignes = Lignes(c.LibelleImprime, largeurLibelle);
        const QString nom = QString::fromLatin1(c.Champ);
        Etiquette(detail, QStringLiteral("Lbl") + nom, 8, haut, largeurLibelle - 8, lignes * 12, 8, false).SetCaption(c.LibelleImprime);
        // Named after the field itself, without the "Lbl" prefix of its text, because BeforePrint
        // looks it up by that name.
        Etiquette(detail, nom, largeur - LargeurMontant - 4, haut, LargeurMontant, 12, 8, false, taRightJustify);
        haut += lignes * 12 + 6;
    }
    haut += 10;
    Etiquette(detail, QStringLiteral("LblNotice"), 0, haut, largeur, 16, 10, true, taCenter).SetCaption(QStringLiteral("NOTICE"));
    haut += 22;
    int numero = 0;
    for (const TCasNotice& cas : NoticeAcompteTVA()) {
        const QString texte = cas.Titre + QStringLiteral(" ") + cas.Texte;
        // The taller column sets the height: a text of 2 lines beside 3 references takes 3 lines,
        // 36 units, plus 8 before the next case.
        const int lignes = std::max(Lignes(texte, largeurLibelle), int(cas.Lignes.size()));
        ++numero;
        Etiquette(detail, QStringLiteral("LblCasNotice%1").arg(numero), 0, haut, largeurLibelle, lignes * 12, 8, false).SetCaption(texte);
        Etiquette(detail, QStringLiteral("LblLignesNotice%1").arg(numero), largeur - LargeurMontant - 4, haut, LargeurMontant, lignes * 12, 8, true,
            taRightJustify)
            .SetCaption(cas.Lignes.join(QStringLiteral("\n")));
        haut += lignes * 12 + 8;
    }
    // Set last, once haut has passed every label.
    detail.Height = haut + 4;
    ConstruirePiedListe(r.AjouterBande(rbPageFooter, QStringLiteral("PageFooterBand1")), S("Edité le "));
}

// Needs recap_ open on the deposit's row, as every field is read from its current position.
void TFrmEDeclaTVA_ACPT::QrERapportTVABeforePrint()
{
    TQuickRep& r = QrERapportTVA;
    RemplirPiedListe(r);
    for (const char* nom : {"LblEntreprise", "LblTitre", "LblPeriode", "LblRegimeTVA"})
        ColorerTexte(r.Composant<TQRLabel>(QString::fromLatin1(nom)), NoirEtBlanc);
    ColorerEnTete(*r.Bande(QStringLiteral("QrColumnHeader")), NoirEtBlanc);
    if (Entreprise)
        r.Composant<TQRLabel>(QStringLiteral("LblEntreprise"))->SetCaption(Entreprise->WEntRaisoc());
    const QString gestion = ParamGeneraux ? ParamGeneraux->WGestionTVA() : QString();
    // Any setting other than "E" or "D", or no settings at all, leaves the line blank.
    r.Composant<TQRLabel>(QStringLiteral("LblRegimeTVA"))
        ->SetCaption(gestion == QStringLiteral("E") ? S("Régime de TVA : encaissement")
                : gestion == QStringLiteral("D")    ? S("Régime de TVA : débit")
                                                    : QString());
    // A fixed French locale keeps the month names in French whatever the system's language.
    const QLocale francais(QLocale::French, QLocale::France);
    const auto jour = [this, &francais](const char* Colonne, const char* Format) {
        return francais.toString(recap_.FieldByName(QString::fromLatin1(Colonne)).AsDateTime().date(), QString::fromLatin1(Format));
    };
    // A December 2024 deposit reads "Acompte du mois de décembre 2024 pour la période du 1 juillet
    // 2024 au 30 novembre 2024".
    r.Composant<TQRLabel>(QStringLiteral("LblPeriode"))
        ->SetCaption(QStringLiteral("Acompte du mois de ") + jour("DATE_ACOMPTE", "MMMM yyyy") + QStringLiteral(" pour la période du ")
            + jour("DATE_DEB_CALC", "d MMMM yyyy") + QStringLiteral(" au ") + jour("DATE_FIN_CALC", "d MMMM yyyy"));
    for (const TCaseAcompte& c : CasesAcompteTVA()) {
        const QString nom = QString::fromLatin1(c.Champ);
        const TField& champ = recap_.FieldByName(nom);
        // CASE_04 is a T/F flag, printed as a cross or nothing; the other boxes are amounts.
        r.Composant<TQRLabel>(nom)->SetCaption(nom == QStringLiteral("CASE_04")
                ? (champ.AsString() == QStringLiteral("T") ? QStringLiteral("X") : QString())
                : TexteFormate(QStringLiteral("### ##0.00"), champ.AsFloat()));
    }
}
