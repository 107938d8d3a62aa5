/*
 * Builds and previews the printed summary of one CA12 return. The record is first copied into a
 * memory dataset, one row per line of the form with its amounts already formatted as text, and the
 * report then prints that dataset. Each row carries a page number, and a group on it starts a new
 * sheet when the number changes, so the rows must come out in page order. The title band counts
 * the sheets to choose its heading and shows the company, period and regime on the first one.
 */
#include "FEDeclaTVACA12.h"

#include "DeclarationModule.h"
#include "EditionListe.h"
#include "FEditionOther.h"
#include "FormatNombre.h"
#include "LignesCA12.h"
#include "MDeclaTVACA12.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <algorithm>
#include <cmath>

using donnees::Champ;
using donnees::S;

namespace {

// Each column leaves a gap of 5 before the next: the caption ends at 470 and the base starts at
// 475, ends at 585, and the amount starts at 590.
const TColonne Colonnes[] = {{"Case", "LIBELLE", 0, 470}, {"Base", "BASE", 475, 110, taRightJustify}, {"Montant", "TAXE", 590, 110, taRightJustify}};

// The page of a row: the return, then the assimilated taxes to 75, then the rest.
int Page(const TLigneCA12& Ligne)
{
    if (Ligne.Section == TSectionCA12::Operations || Ligne.Section == TSectionCA12::Deductible || Ligne.Section == TSectionCA12::Nette)
        return 1;
    // The boxes from 76 on, with their A and B lines, begin the third page.
    const bool suite = Ligne.Code.left(2) >= QStringLiteral("76") && Ligne.Code.left(2) <= QStringLiteral("82") && Ligne.Code.at(0).isDigit();
    // The codes are compared as text on two characters: 76A counts as 76 and goes to page 3, while
    // 75 stays on page 2. An empty code fails the first comparison, so at(0) is not reached for
    // it.
    return Ligne.Section == TSectionCA12::Assimilees && !suite ? 2 : 3;
}

// The counts of acts, passengers and establishments are numbers, the other boxes euros.
QString Valeur(const TDataSet& Declaration, const QString& Colonne)
{
    const double valeur = Declaration.FieldByName(Colonne).AsFloat();
    if (Colonne == QStringLiteral("CASE_44") || Colonne == QStringLiteral("CASE_45") || Colonne == QStringLiteral("CASE_64"))
        return FormatFloat(QStringLiteral("### ##0;-### ##0;0"), valeur);
    return FormatFloat(FormatCaseCA12, valeur);
}

const char* const Titres[]
    = {"Rapport récapitulatif déclaration TVA - CA12", "DECOMPTE DES TAXES ET ASSIMILEES", "IV - DECOMPTE DES TAXES ET ASSIMILEES"};

} // namespace

TFrmEDeclaTVACA12::TFrmEDeclaTVACA12(TMdDeclaTVACA12& Module, int IdDeclaration)
{
    // The fields must be declared before Remplir creates the dataset from them.
    DeclarerChamps(CdsRecapCA12, {{"PAGE", ftInteger}, {"LIBELLE", ftString, 200}, {"BASE", ftString, 20}, {"TAXE", ftString, 20}});
    Remplir(Module, IdDeclaration);
    QrERapportTVACA12.ReportTitle = S("Déclaration CA12");
    ConstruireListe(QrERapportTVACA12, S(Titres[0]), &CdsRecapCA12, Colonnes, S("Edité le "));
    TQRBand& titre = *QrERapportTVACA12.Bande(rbPageHeader);
    titre.Height = 70;
    for (const char* nom : {"LblEntreprise", "LblPeriode", "LblRegime"}) {
        TQRLabel& label = titre.Ajouter<TQRLabel>(QString::fromLatin1(nom));
        label.SetAutoSize(true);
    }
    // The width of 0 is no mistake to correct: these labels size themselves to their caption,
    // which is set when the band prints.
    QrERapportTVACA12.Composant<TQRLabel>(QStringLiteral("LblEntreprise"))->SetBounds(0, 32, 0, 14);
    QrERapportTVACA12.Composant<TQRLabel>(QStringLiteral("LblPeriode"))->SetBounds(0, 48, 0, 14);
    QrERapportTVACA12.Composant<TQRLabel>(QStringLiteral("LblRegime"))->SetBounds(300, 48, 0, 14);
    titre.BeforePrint = [this](TQRBand&) { QrBandTitreBeforePrint(); };
    // The longest captions go on over a second line rather than across the amounts.
    TQRDBText& libelle = *QrERapportTVACA12.Composant<TQRDBText>(QStringLiteral("DbLIBELLE"));
    libelle.WordWrap = true;
    TQRBand& detail = *QrERapportTVACA12.Bande(rbDetail);
    // hauteur keeps the band's original height, so each row starts from it again and one long
    // caption does not enlarge the rows after it.
    detail.BeforePrint = [this, &libelle, hauteur = detail.Height](TQRBand& Detail) {
        const TTexteDispose texte(Champ(CdsRecapCA12, "LIBELLE").AsString(), libelle.Font(), libelle.Width, true, taLeftJustify);
        const qsizetype lignes = std::max<qsizetype>(texte.Lignes().size(), 1);
        // Adds the height of the extra lines only: a caption of 3 lines measuring 42 adds 42 * 2 /
        // 3 = 28, and a single line adds 0. The minimum of 1 above prevents a division by zero.
        Detail.Height = hauteur + int(std::ceil(texte.Taille().height() * double(lignes - 1) / double(lignes)));
    };
    // Each page of the form begins a page of its own.
    TQRBand& page = QrERapportTVACA12.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupePage"));
    page.Expression = QStringLiteral("PAGE");
    page.ForceNewPage = true;
    page.Height = 1;
    QrERapportTVACA12.BeforePrint = [this](TQuickRep& Rapport) {
        // The count restarts with each run of the report; otherwise a second run would begin with
        // the heading of a later page.
        page_ = 0;
        RemplirPiedListe(Rapport);
    };
}

void TFrmEDeclaTVACA12::Remplir(TMdDeclaTVACA12& Module, int IdDeclaration)
{
    TSQuery& declaration = Module.TblDeclaTVARecapCA12;
    donnees::Rouvrir(declaration, {{"ID", IdDeclaration}});
    const auto jour = [&declaration](const char* Colonne) { return Champ(declaration, Colonne).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
    periode_ = declaration.IsEmpty() ? QString() : jour("DATE_DEBUT") + QStringLiteral(" au ") + jour("DATE_FIN");
    // Created even when the return has no record, so the report has an open, empty dataset to
    // print.
    CdsRecapCA12.CreateDataSet();
    if (declaration.IsEmpty())
        return;
    for (const TLigneCA12& ligne : LignesCA12()) {
        if (ligne.Code == QStringLiteral("8B"))
            continue;
        CdsRecapCA12.Append();
        Champ(CdsRecapCA12, "PAGE").SetAsInteger(Page(ligne));
        Champ(CdsRecapCA12, "LIBELLE").SetAsString(ligne.Libelle);
        // A line with two fields has its base first and its amount last. A line with one field
        // leaves the base blank and prints its value as the amount, so Champs must never be empty.
        Champ(CdsRecapCA12, "BASE").SetAsString(ligne.Champs.size() > 1 ? Valeur(declaration, ligne.Champs.at(0)) : QString());
        Champ(CdsRecapCA12, "TAXE").SetAsString(Valeur(declaration, ligne.Champs.constLast()));
        CdsRecapCA12.Post();
    }
    declaration.Close();
    CdsRecapCA12.First();
}

void TFrmEDeclaTVACA12::QrBandTitreBeforePrint()
{
    ++page_;
    const bool premiere = page_ == 1;
    // Sheets after the third keep the third heading: sheet 4 gives min(4, 3) - 1 = 2, the last
    // index of Titres.
    QrERapportTVACA12.Composant<TQRLabel>(QStringLiteral("LblTitre"))->SetCaption(S(Titres[std::min(page_, 3) - 1]));
    const QString gestion = ParamGeneraux ? ParamGeneraux->WGestionTVA() : QString();
    const QString regime = gestion == QStringLiteral("E") ? S("Régime de TVA : encaissement")
        : gestion == QStringLiteral("D")                  ? S("Régime de TVA : débit")
                                                          : QString();
    QrERapportTVACA12.Composant<TQRLabel>(QStringLiteral("LblEntreprise"))->SetCaption(premiere && Entreprise ? Entreprise->WEntRaisoc() : QString());
    QrERapportTVACA12.Composant<TQRLabel>(QStringLiteral("LblPeriode"))->SetCaption(premiere ? periode_ : QString());
    QrERapportTVACA12.Composant<TQRLabel>(QStringLiteral("LblRegime"))->SetCaption(premiere ? regime : QString());
}

void ImprimerRecapitulatifCA12(QWidget*, TMdDeclaTVACA12& ModuleCA12, int IdDeclaration)
{
    ExecuterCommande([&ModuleCA12, IdDeclaration] {
        // The report lives on the stack of this lambda, so ApercuEdition must be done with it by
        // the time it returns.
        TFrmEDeclaTVACA12 edition(ModuleCA12, IdDeclaration);
        ApercuEdition(edition.QrERapportTVACA12, QStringLiteral("CA12"));
    });
}
