/*
 * Lays out and fills the printed CA3 recap. The constructor builds the bands and one label per box
 * and printed column, naming each amount label after the dataset field that feeds it.
 * QrERapportTVACA3BeforePrint, which the report calls through its BeforePrint hook, then finds
 * these labels by name and fills in company, VAT regime, period and amounts from the dataset. The
 * dataset must be on the right row by then, and a label renamed in one method must be renamed in
 * the other.
 */
#include "FEDeclaTVACA3.h"

#include "DataSet.h"
#include "EditionListe.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "LignesCA3.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

using donnees::S;

namespace {

constexpr int HauteurLigne = 15;
constexpr int LargeurMontant = 80;
// Field suffixes of the computed, earlier and declared columns, in printed order. The index is
// shared with the titles, the imprimees flags and GaucheColonne, so the order must change in all
// of them together.
const QString Colonnes[] = {QString(), QStringLiteral("J"), QStringLiteral("A")};

TQRLabel& Etiquette(TQRBand& Bande, const QString& Nom, int Left, int Top, int Width, int Points, bool Gras, TAlignment Alignement = taLeftJustify)
{
    TQRLabel& l = Bande.Ajouter<TQRLabel>(Nom);
    l.SetBounds(Left, Top, Width, Points + 6);
    QFont police = l.Font();
    police.setPointSize(Points);
    police.setBold(Gras);
    l.SetFont(police);
    l.Alignment = Alignement;
    return l;
}

// The left edge of a column's amounts.
int GaucheColonne(const TQRBand& Bande, int Colonne)
{
    // Columns are counted back from the right edge, 86 units apart: column 0 starts 258 units from
    // it and column 2 starts 86, which leaves 6 units free on the right.
    return int(Bande.Width()) - (3 - Colonne) * (LargeurMontant + 6);
}

} // namespace

TFrmEDeclaTVACA3::TFrmEDeclaTVACA3(TDataSet& Recap, bool NoirEtBlanc_)
    : NoirEtBlanc(NoirEtBlanc_)
    , recap_(Recap)
{
    TQuickRep& r = QrERapportTVACA3;
    r.ReportTitle = S("Déclaration CA3");
    r.TopMargin = r.BottomMargin = 5;
    r.LeftMargin = r.RightMargin = 8;
    r.Font = QFont(QStringLiteral("Arial"), 7);
    r.DataSet = &recap_;
    // The hook captures this, so the object has to stay in place and alive while the report can
    // still print.
    r.BeforePrint = [this](TQuickRep&) { QrERapportTVACA3BeforePrint(); };

    TQRBand& entete = r.AjouterBande(rbPageHeader, QStringLiteral("Header"));
    entete.Height = 78;
    Etiquette(entete, QStringLiteral("LblEntreprise"), 0, 2, int(entete.Width()), 12, true);
    Etiquette(entete, QStringLiteral("LblRapport"), 0, 24, int(entete.Width()), 11, true)
        .SetCaption(S("Rapport récapitulatif déclaration TVA - CA3"));
    Etiquette(entete, QStringLiteral("LblPeriode"), 0, 42, int(entete.Width()), 9, true);
    Etiquette(entete, QStringLiteral("LblRegimeTVA"), 0, 58, int(entete.Width()), 9, true).SetCaption(S("Régime de TVA : encaissement"));

    TQRBand& colonnes = r.AjouterBande(rbColumnHeader, QStringLiteral("QrColumnHeader"));
    colonnes.Height = 18;
    const std::pair<const char*, const char*> titres[] = {{"LblCalcule", "Calculé"}, {"LblAjustement", "Ajustement"}, {"LblADeclarer", "A déclarer"}};
    for (int i = 0; i < 3; ++i)
        Etiquette(colonnes, QString::fromLatin1(titres[i].first), GaucheColonne(colonnes, i), 3, LargeurMontant, 8, true, taRightJustify)
            .SetCaption(S(titres[i].second));

    TQRBand& detail = r.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    const int largeurLibelle = GaucheColonne(detail, 0) - 8;
    int haut = 2;
    for (const TLigneCA3& ligne : LignesCA3()) {
        Etiquette(detail, QStringLiteral("LblCase") + ligne.Code, 0, haut, largeurLibelle, 7, false).SetCaption(ligne.LibelleImprime);
        // A box without a printed column gets no label for it, which is why the fill step tests
        // for null. Row 16 has false, false here, so only CASE_16A is created.
        const bool imprimees[] = {ligne.CalculeImprime, ligne.AjustementImprime, true};
        for (int i = 0; i < 3; ++i)
            if (imprimees[i])
                Etiquette(detail, ligne.Champ(Colonnes[i]), GaucheColonne(detail, i), haut, LargeurMontant, 7, false, taRightJustify);
        haut += HauteurLigne;
    }
    // haut has moved past the last row: 43 rows give 2 + 43 * 15 = 647, so the band is 651 high.
    detail.Height = haut + 4;
    ConstruirePiedListe(r.AjouterBande(rbPageFooter, QStringLiteral("PageFooterBand1")), S("Edité le "));
}

void TFrmEDeclaTVACA3::QrERapportTVACA3BeforePrint()
{
    TQuickRep& r = QrERapportTVACA3;
    RemplirPiedListe(r);
    for (const char* nom : {"LblEntreprise", "LblRapport", "LblPeriode", "LblRegimeTVA"})
        ColorerTexte(r.Composant<TQRLabel>(QString::fromLatin1(nom)), NoirEtBlanc);
    ColorerEnTete(*r.Bande(QStringLiteral("QrColumnHeader")), NoirEtBlanc);
    if (Entreprise)
        r.Composant<TQRLabel>(QStringLiteral("LblEntreprise"))->SetCaption(Entreprise->WEntRaisoc());
    const QString gestion = ParamGeneraux ? ParamGeneraux->WGestionTVA() : QString();
    // Replaces the caption set in the constructor; a code other than E or D, or no ParamGeneraux,
    // prints no regime.
    r.Composant<TQRLabel>(QStringLiteral("LblRegimeTVA"))
        ->SetCaption(gestion == QStringLiteral("E") ? S("Régime de TVA : encaissement")
                : gestion == QStringLiteral("D")    ? S("Régime de TVA : débit")
                                                    : QString());
    const auto jour = [this](const char* Colonne) {
        return recap_.FieldByName(QString::fromLatin1(Colonne)).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    };
    r.Composant<TQRLabel>(QStringLiteral("LblPeriode"))->SetCaption(jour("DATE_DEBUT") + QStringLiteral(" au ") + jour("DATE_FIN"));
    for (const char* code : {"01", "02", "2A"})
        r.Composant<TQRLabel>(QStringLiteral("LblCase") + QString::fromLatin1(code))->Width = 476;
    for (const TLigneCA3& ligne : LignesCA3())
        for (const QString& colonne : Colonnes)
            if (TQRLabel* montant = r.Composant<TQRLabel>(ligne.Champ(colonne)))
                montant->SetCaption(TexteFormate(FormatMontant, recap_.FieldByName(ligne.Champ(colonne)).AsFloat()));
}
