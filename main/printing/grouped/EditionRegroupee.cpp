#include "EditionRegroupee.h"

#include "CouleursEdition.h"
#include "DeclarationModule.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "UPaiCom1.h"

namespace {

const TDessin entete[] = {{"LblGroupHeader", 7, 2, 163, 19, 9}};
const TDessin pied[] = {
    {"LblGroupFooter", 195, 3, 381, 20, 11, Gras, taRightJustify},
    {"LblMntTot", 582, 3, 127, 20, 11, Gras, taRightJustify},
};

// The PDF members write the heading in 10 points. The sub-total's caption ends before its amount in
// every member: the narrower left-aligned design of the others ran the services caption into it.
const TPolice enteteDixPoints[] = {{"LblGroupHeader", 10}};
const TDelta deltas[] = {{vPdfTVA | vPdf, {}, enteteDixPoints}};

QString TypeArticle(const TEditionVente& E)
{
    return E.QRFactDev.DataSet->FieldByName(QStringLiteral("TYP_ART")).AsString();
}

} // namespace

TEditionRegroupee::TEditionRegroupee(
    const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(Membre, TblFactures, &TblFactOpt, &QrClient, NoirEtBlanc, Choix)
{
    Ajouter<TQRLabel>(*QrColumnHeader, entete);
    Ajouter<TQRLabel>(*FooterBand, pied);
    AppliquerDeltas(*this, deltas);
    QrColumnHeader->BeforePrint = [this](TQRBand&) { QRGroup1BeforePrint(); };
    FooterBand->BeforePrint = [this](TQRBand&) { FooterBandBeforePrint(); };
}

void TEditionRegroupee::QRGroup1BeforePrint()
{
    auto* titre = C<TQRLabel>("LblGroupHeader");
    if (titre == nullptr)
        return;
    // On the band of the kind's colour, in the text colour that reads on it.
    titre->FontColor = TexteSurFondDocument(*this);
    const QString type = TypeArticle(*this);
    // A group of lines without article type prints no heading.
    if (type == QLatin1String("Biens"))
        titre->SetCaption(Libelles.LibEnteteProduits);
    else if (type == QLatin1String("Services"))
        titre->SetCaption(Libelles.LibEnteteServices);
    else
        titre->SetCaption(QString());
}

void TEditionRegroupee::FooterBandBeforePrint()
{
    auto* libelle = C<TQRLabel>("LblGroupFooter");
    auto* montant = C<TQRLabel>("LblMntTot");
    if (libelle == nullptr || montant == nullptr)
        return;
    TStoredProc& sp = ExecuterProcedure(MdBaseFactDev->SpMnt_Biens_Serv_Edt, {{"NUM_FACT", Document("DF_NUM")}, {"TYPE_FACT", Document("DF_TYPE")}});
    const QString type = TypeArticle(*this);
    const bool tva = Membre.AvecTVA();
    const bool ttc = tva && Document("FACTURER_TTC") == QLatin1String("T");
    const auto afficher = [&](const QString& HT, const QString& TTC, const char* Sortie) {
        libelle->Enabled = true;
        libelle->SetCaption(ttc ? TTC : HT);
        const double valeur = sp.ParamByName(QString::fromLatin1(Sortie)).AsFloat();
        montant->SetCaption(TexteFormate(QStringLiteral("### ##0.00 €"), tva ? arrondi(valeur, 2) : valeur));
    };
    if (type == QLatin1String("Biens"))
        afficher(Libelles.LibSsTotProduits, Libelles.LibSsTotProduitsTTC, "MNT_BIENS");
    else if (type == QLatin1String("Services"))
        afficher(Libelles.LibSsTotServices, Libelles.LibSsTotServicesTTC, "MNT_SERV");
    else {
        // Never the previous group's amount under a group without article type.
        libelle->Enabled = false;
        montant->SetCaption(QString());
    }
}
