/*
 * Builds the report of one sales document in the constructor and fills it again at the start of
 * each pass. Construction lays down the bands, puts each region's components on them, removes what
 * the settings exclude, then picks the captions and the document's colour. The fill begins with
 * OuvrirRemplissage, which binds components to the data, and goes on region by region, the regions
 * passing values to each other through the layout object. The base data module and the settings
 * objects are globals and must exist before a layout is created.
 */
#include "EditionVente.h"

#include "BlocClient.h"
#include "BlocDocument.h"
#include "BlocTVA.h"
#include "CouleursEdition.h"
#include "EnTeteEntreprise.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "Geometrie.h"
#include "Globales.h"
#include "LogoServicesPersonne.h"
#include "MBaseFactDev.h"
#include "Modalites.h"
#include "OutilsDonnees.h"
#include "PiedPage.h"
#include "ReadGuard.h"
#include "Placement.h"
#include "TableLignes.h"
#include "TexteRiche.h"
#include "Totaux.h"

#include <cmath>
#include <vector>

using donnees::Rouvrir;

namespace {

// Rounds to the nearest pixel, since a plain conversion to int would drop the fraction and could
// make a band one pixel short.
int Pixels(double Millimetres)
{
    return int(std::lround(MmEnPixels(Millimetres)));
}

// Every member's title, set by the captions; no kind prints "FACTURE" by default.
const TDessin titre[] = {{"LblFactDev", 450, 4, 272, 19, 17, Gras, taCenter, ""}};
// Removed on each pass that finds no personal-services line.
const TDessin logoServicesPersonne[] = {{"ImgLogoSI", 382, 2, 60, 51}};

} // namespace

// Only references and pointers to the datasets are kept, so they must outlive the layout, which
// reads them again on each pass.
TEditionVente::TEditionVente(const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet* TblFactOpt, TQuery* QrClient, bool NoirEtBlanc,
    const TChoixEdition& Choix, TQuery* Remboursements)
    : Membre(Membre)
    , Choix(Choix)
    , TblFactures(TblFactures)
    , TblFactOpt(TblFactOpt)
    , QrClient(QrClient)
    , Remboursements(Remboursements)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    // Lives until the constructor returns, so it spans the queries opened below.
    const TReadGuard lecture(md.VaDovuzADO);
    // The grouped family's bands are 756 wide, within 5 mm margins.
    const int lateral = Membre.Genre == TGenreEdition::Regroupe ? 5 : 8;
    QRFactDev.TopMargin = 5;
    QRFactDev.BottomMargin = 5;
    QRFactDev.LeftMargin = lateral;
    QRFactDev.RightMargin = lateral;
    QRFactDev.Font = QFont(QStringLiteral("Tahoma"), 10);
    QRFactDev.DataSet = &md.CdsLigFact;
    // A grouped document without lines prints no page.
    QRFactDev.PrintIfEmpty = Membre.Genre != TGenreEdition::Regroupe;
    QRFactDev.FirstPageHeader = true;
    QRFactDev.LastPageFooter = true;
    // The bands come first because their pointers are null until this call and the region builders
    // need somewhere to put their components.
    ConstruireBandes();
    ConstruireEnTeteEntreprise(*this);
    ConstruireBlocClient(*this);
    ConstruireBlocDocument(*this);
    // A credit note on a deposit prints one line of its own; the credit notes build their own
    // recap and payment terms.
    if (!Membre.SurAcompte())
        ConstruireTableLignes(*this);
    if (Membre.Ventes())
        ConstruireTotaux(*this);
    // A deposit invoice lays out its own reverse-charge box in its summary.
    if (Membre.Genre != TGenreEdition::Acompte)
        ConstruireBlocTVA(*this);
    if (Membre.Ventes())
        ConstruireModalites(*this);
    if (Membre.ConstruireFamille)
        Membre.ConstruireFamille(*this);
    ConstruirePiedPage(*this);
    // Taken before any pass can move the component. OuvrirRemplissage hands this value out again
    // each time, so positions do not build on those of the previous pass.
    if (const TQRPrintable* raisoc = C<TQRPrintable>("LblRaisoc"))
        hautRaisocDessin_ = raisoc->Top;

    // The band and its text go together; from here ChildBand1() gives null, which EncadrerTableau
    // tests for.
    if (!ParamEdt->WImpArtlibcourt()) {
        Supprimer("ChildBand1");
        Supprimer("EdArtLibCourt");
    }
    Rouvrir(md.QrPrefixe2);
    Rouvrir(md.QrEntreprise);
    if (Membre.Impression() && !ParamEdt->WImpDateedition())
        Supprimer("LblEdite");
    if (!ParamGeneraux->WEdtMargeLogo())
        Supprimer("LigneVerticalImg");
    if (!ParamGeneraux->WEdtMargeAdr())
        Supprimer("LigneVerticalAdr");
    QRFactDev.ReportTitle = Document("DF_NUM");
    // The customer query may be null without VAT, hence the test. It is closed before its
    // parameter changes so that Open runs it for this document's customer.
    if (Membre.AvecTVA()) {
        QrClient->Close();
        QrClient->ParamByName(QStringLiteral("CLI_CODE")).SetAsString(Document("CLI_CODE"));
        QrClient->Open();
    }
    // Has to precede the choice of colour, which reads the entity settings created in this call.
    ChargerLangueEtLibelles();
    // The bare name is the constructor's parameter, which hides the field, so this-> is needed.
    this->NoirEtBlanc = NoirEtBlanc;
    ChoisirCouleurDocument();
    // The handler captures this, so the layout must stay at its address; that is one reason it
    // cannot be copied.
    QRFactDev.BeforePrint = [this](TQuickRep&) { QRFactDevBeforePrint(); };
}

TEditionVente::~TEditionVente() = default;

void TEditionVente::ConstruireBandes()
{
    // The bands keep the names each family's design gives them.
    struct TNomsBandes {
        const char *Entete, *Colonnes, *Detail, *Recap;
    };
    const bool regroupe = Membre.Genre == TGenreEdition::Regroupe;
    // The last row serves AvoirAcompte, which differs from Acompte only in its summary, QRBand3.
    // In the grouped family, the PDF without VAT alone calls its detail band QrDetailBand.
    const TNomsBandes noms = Membre.Genre == TGenreEdition::Vente ? TNomsBandes{"QRBand1", "QrColumnHeader", "QrBandDetail", "QrRecap"}
        : regroupe ? TNomsBandes{"QrBand1", "QRGroup1", Membre.Variante == vPdf ? "QrDetailBand" : "QrBandDetail", "QrRecap"}
        : Membre.Genre == TGenreEdition::Avoir   ? TNomsBandes{"QRBand1", "QrColumnHeader", "QRBandDetail", "QrRecap"}
        : Membre.Genre == TGenreEdition::Acompte ? TNomsBandes{"QRBand2", "QrGroupHeader", "QRBandDetail", "QrRecap"}
                                                 : TNomsBandes{"QRBand2", "QrGroupHeader", "QRBandDetail", "QRBand3"};
    QRBand1 = &QRFactDev.AjouterBande(rbPageHeader, QString::fromLatin1(noms.Entete));
    QRBand1->Height = Pixels(138.64);
    // The grouped family repeats the column titles over each group of lines, goods then services.
    QrColumnHeader = &QRFactDev.AjouterBande(regroupe ? rbGroupHeader : rbColumnHeader, QString::fromLatin1(noms.Colonnes));
    QrColumnHeader->Height = Pixels(Membre.HauteurColonnes);
    QrBandDetail = &QRFactDev.AjouterBande(rbDetail, QString::fromLatin1(noms.Detail));
    QrBandDetail->Height = Pixels(Membre.HauteurDetail);
    // Gathers the bands that form the table so that one loop can style them; the child band joins
    // only where it is created.
    std::vector<TQRBand*> tableau = {QrColumnHeader, QrBandDetail};
    if (!Membre.SurAcompte()) {
        TQRBand& lien = QRFactDev.AjouterBandeEnfant(*QrBandDetail, QStringLiteral("ChildBand1"));
        // The grouped heights are already in pixels, while the others start from millimetres: 5.56
        // * 96 / 25.4 is 21.01, so 21 pixels.
        lien.Height = regroupe ? (Membre.PDF() ? 24 : 20) : Pixels(5.56);
        tableau.push_back(&lien);
    }
    if (regroupe) {
        // The group breaks on this column, so lines with the same value must follow one another in
        // the dataset for their heading to open only one group.
        QrColumnHeader->Expression = QStringLiteral("TYP_ART");
        QrColumnHeader->Color = QColor(0x1C, 0xC1, 0xF0);
        QrColumnHeader->KeepTogether = Membre.PDF();
        FooterBand = &QRFactDev.AjouterBande(rbGroupFooter, QStringLiteral("FooterBand"));
        FooterBand->Height = Pixels(Membre.HauteurPiedGroupe);
        FooterBand->KeepTogether = true;
    }
    QrRecap = &QRFactDev.AjouterBande(rbSummary, QString::fromLatin1(noms.Recap));
    QrRecap->Height = Pixels(Membre.HauteurRecap);
    QrRecap->AlignToBottom = true;
    PageFooterBand = &QRFactDev.AjouterBande(rbPageFooter, QStringLiteral("PageFooterBand"));
    PageFooterBand->Height = Pixels(Membre.HauteurPied);

    // The print layouts draw the table in grey, the header's lines invisible; the PDF ones in black.
    const bool pdf = Membre.PDF();
    for (TQRBand* bande : tableau) {
        bande->Frame.Color = pdf ? QColor(Qt::black) : QColor(128, 128, 128);
        // The heading band has no pen in the print layouts or in either grouped one; the other
        // table bands keep a solid line. Which sides are drawn is decided later, by
        // EncadrerTableau.
        bande->Frame.Style = bande == QrColumnHeader && (!pdf || regroupe) ? Qt::NoPen : Qt::SolidLine;
    }
    Ajouter<TQRLabel>(*QRBand1, titre);
    C<TQRLabel>("LblFactDev")->WordWrap = true;
    // This kind never gets ImgLogoSI, so later steps must accept that it is absent from the start.
    if (Membre.Genre == TGenreEdition::AvoirAcompte)
        return;
    Ajouter<TQRImage>(*QRBand1, logoServicesPersonne);
    auto* logo = C<TQRImage>("ImgLogoSI");
    logo->Stretch = true;
    logo->SetPicture(LogoServicesPersonne());
}

TQRBand* TEditionVente::ChildBand1() const
{
    // Looked up on each call instead of stored, so a removal shows at once as null.
    return QRFactDev.Bande(QStringLiteral("ChildBand1"));
}

void TEditionVente::Supprimer(const char* Nom)
{
    QRFactDev.Supprimer(QString::fromLatin1(Nom));
}

QString TEditionVente::Document(const char* Champ) const
{
    return TblFactures.FieldByName(QString::fromLatin1(Champ)).AsString();
}

void TEditionVente::ChargerLangueEtLibelles()
{
    const QString entite = Document("ENTITE_RAISOC");
    ModeEntite = EditionEntite([this](const char* Champ) { return Document(Champ); });
    // Created in both cases, with an empty name outside entity mode, so the pointer is set before
    // anything reads it.
    ParamEntite = std::make_unique<TParamEntite>(ModeEntite ? entite : QString());
    ChargerEntite(*this, ModeEntite, entite);
    const QString francais = QStringLiteral("FR");
    // An entity's document stops here with French captions, whatever language Choix holds.
    if (ModeEntite) {
        ChargerLibelles(*this, false, true, francais);
        return;
    }
    // An empty string in Choix is an answer, French. Only an unset value falls back to the
    // settings, and false keeps the picker closed.
    const QString code = Choix.Langue ? *Choix.Langue : LangueEdition(false);
    if (code.isEmpty())
        ChargerLibelles(*this, false, false, francais);
    else
        ChargerLibelles(*this, true, false, code);
}

void TEditionVente::ChoisirCouleurDocument()
{
    // Entity mode alone is not enough: when no settings were found for the entity, the general
    // colours apply.
    const bool entite = ParamEntite != nullptr && ParamEntite->WTrouvee();
    // Takes the matching getter of each settings class, so the branches below only name pairs and
    // the source is decided in one place.
    const auto couleur = [&](TColor (TParamEntite::*DeEntite)() const, TColor (TParamGeneraux::*DeGeneraux)() const) {
        return entite ? (ParamEntite.get()->*DeEntite)() : (ParamGeneraux->*DeGeneraux)();
    };
    // The family decides first, and the sales families then go by TypeDFCourant. A kind that
    // matches no branch gets 0, which CouleurQt turns into black.
    if (Membre.Genre == TGenreEdition::Avoir)
        CouleurDocument = couleur(&TParamEntite::WCouleurAAv, &TParamGeneraux::WCouleurAAv);
    else if (Membre.Genre == TGenreEdition::AvoirAcompte)
        CouleurDocument = couleur(&TParamEntite::WCouleurAAc, &TParamGeneraux::WCouleurAAc);
    else if (Membre.Genre == TGenreEdition::Acompte)
        CouleurDocument = couleur(&TParamEntite::WCouleurAcp, &TParamGeneraux::WCouleurAcp);
    else if (TypeDFCourant == QLatin1String("FA"))
        CouleurDocument = couleur(&TParamEntite::WCouleurFact, &TParamGeneraux::WCouleurFact);
    else if (TypeDFCourant == QLatin1String("DV"))
        CouleurDocument = couleur(&TParamEntite::WCouleurDev, &TParamGeneraux::WCouleurDev);
    else if (TypeDFCourant == QLatin1String("AV"))
        CouleurDocument = couleur(&TParamEntite::WCouleurAAv, &TParamGeneraux::WCouleurAAv);
    else if (TypeDFCourant == QLatin1String("BC"))
        CouleurDocument = couleur(&TParamEntite::WCouleurBdC, &TParamGeneraux::WCouleurBdC);
    else
        CouleurDocument = 0;
}

// A region must run after the one that sets what it reads: the letterhead sets BasBlocEntreprise,
// which the header block reads, so RemplirEnTeteEntreprise comes before RemplirBlocDocument.
// OuvrirRemplissage stays first because it resets that value and binds the fields.
void TEditionVente::QRFactDevBeforePrint()
{
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    OuvrirRemplissage();
    ModePrixLignes(*this);
    AppliquerCouleurs(*this);
    RemplirAccordEcheances(*this);
    RemplirEnTeteEntreprise(*this);
    RemplirBlocClient(*this);
    RemplirBlocDocument(*this);
    RemplirTableLignes(*this);
    RemplirModalites(*this);
    RemplirTotaux(*this);
    RemplirMentionsFinales(*this);
}

std::pair<QString, QString> TEditionVente::DocumentDesLignes() const
{
    return {Document("DF_NUM"), Document("DF_TYPE")};
}

void TEditionVente::OuvrirRemplissage()
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    // The total is taken as it stands when the pass begins, so a count made during one pass shows
    // only in the next.
    if (auto* pages = C<TQRLabel>("LblPageSur"))
        pages->SetCaption(QStringLiteral("/ ") + QString::number(NombrePagesDocument));

    TQuery& servPers = md.QrRechServPers;
    servPers.Close();
    const auto [numero, type] = DocumentDesLignes();
    servPers.ParamByName(QStringLiteral("DF_NUM")).SetAsString(numero);
    servPers.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(type);
    servPers.Open();
    // A first column of 0 removes the logo for good; a later pass cannot bring it back.
    if (servPers.Fields(0).AsInteger() == 0)
        Supprimer("ImgLogoSI");

    // The settings replace the 5 that the constructor gave these two margins; left and right keep
    // theirs.
    QRFactDev.BottomMargin = ParamEdt->WBottomMargin();
    QRFactDev.TopMargin = ParamEdt->WTopMargin();
    // Cleared so that this pass does not start from the bottom found by the previous one.
    BasBlocEntreprise = 0;
    if (!ParamEdt->WImpDateedition())
        Supprimer("LblEdite");
    if (Membre.Impression() && !ParamEdt->WImpEnt())
        Supprimer("LblEntRaisoc");
    TopRaisocDessin = hautRaisocDessin_;

    const std::pair<const char*, const char*> references[]
        = {{"QRDfNum", "DF_NUM"}, {"QrDfDate", "DF_DATE"}, {"QrCliCode", "CLI_CODE"}, {"QrNumBdcClient", "NUM_BDC_CLIENT"}};
    for (const auto& [nom, champ] : references)
        Lier(nom, TblFactures, champ);
    // The caption goes with its value, or it would print beside nothing.
    if (Document("NUM_BDC_CLIENT").isEmpty()) {
        Supprimer("LblBdcClient");
        Supprimer("QrNumBdcClient");
    }
    const bool tva = Membre.AvecTVA();
    // Without VAT the main address comes from the _FACT columns: LblVille reads CLI_VILLE_FACT
    // instead of CLI_VILLE. The name, the country and the Siege components read the same columns
    // in both cases.
    const std::pair<const char*, const char*> colonnes[]
        = {{"QrDfRef", "DF_REF"}, {"EdTexteLibre", "DF_TEXTE_LIBRE"}, {"LblRaisoc", "CLI_RAISOC"}, {"LblAdr1", tva ? "CLI_ADR1" : "CLI_ADR1_FACT"},
            {"LblAdr2", tva ? "CLI_ADR2" : "CLI_ADR2_FACT"}, {"LblLieuDit", tva ? "CLI_LIEU_DIT" : "CLI_LIEU_DIT_FACT"},
            {"LblBP", tva ? "CLI_BP" : "CLI_BP_FACT"}, {"LblCP", tva ? "CLI_CP" : "CLI_CP_FACT"}, {"LblVille", tva ? "CLI_VILLE" : "CLI_VILLE_FACT"},
            {"LblPays", "CLI_PAYS"}, {"LblAdr1Siege", "CLI_ADR1"}, {"LblAdr2Siege", "CLI_ADR2"}, {"LblLieuDitSiege", "CLI_LIEU_DIT"},
            {"LblBPSiege", "CLI_BP"}, {"LblCPSiege", "CLI_CP"}, {"LblVilleSiege", "CLI_VILLE"}, {"LblPaysSiege", "CLI_PAYS"}};
    for (const auto& [nom, champ] : colonnes)
        Lier(nom, TblFactures, champ);
    if (tva)
        Lier("LblCliNumTVAIntra", *QrClient, "NUM_TVA_INTRA");
}

void TEditionVente::Lier(const char* Nom, TDataSet& DataSet, const char* Champ)
{
    // A null or a component of another type fails both casts and nothing is bound, so callers can
    // list names that some families do not have.
    TQRPrintable* composant = C<TQRPrintable>(Nom);
    if (auto* texte = dynamic_cast<TQRDBText*>(composant)) {
        texte->DataSet = &DataSet;
        texte->DataField = QString::fromLatin1(Champ);
    } else if (auto* riche = dynamic_cast<TQRDBRichText*>(composant)) {
        riche->DataSet = &DataSet;
        riche->DataField = QString::fromLatin1(Champ);
    }
}

void TEditionVente::EncadrerTableau()
{
    const bool encadre = ParamMEP->WMEPTableau();
    // The child band is null when the settings removed it or when the family has none.
    for (TQRBand* bande : {QrColumnHeader, QrBandDetail, ChildBand1()}) {
        if (bande == nullptr)
            continue;
        // Only the column header draws a top. Each band below sits under the bottom line of the
        // one above, and a top of its own would double that line.
        bande->Frame.DrawTop = encadre && bande == QrColumnHeader;
        bande->Frame.DrawBottom = encadre;
        bande->Frame.DrawLeft = encadre;
        bande->Frame.DrawRight = encadre;
    }
}
