#include "Totaux.h"

#include "BlocTVA.h"
#include "ComposantsEdition.h"
#include "LignesRecap.h"
#include "CouleursEdition.h"
#include "DeclarationModule.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "Formes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "UPaiCom1.h"

namespace {

const QString F1 = QStringLiteral("### ### ##0.00 €");
const QString F3 = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00");
const QString F4 = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00 €");

constexpr TLigneRecap LigneReglement{"QrPdfReglement", "LblReglement", "MntReglement"};
constexpr TLigneRecap LigneAcompte{"QrPdfAcompte", "LblAcompte", "Acompte"};
constexpr TLigneRecap LigneAvoir{"QrPdfAvoir", "LblAvoir", "LblMntAvoir"};
constexpr TLigneRecap lignes[]
    = {LigneBrut, LigneFraisDossier, LigneFraisPort, LigneRemise, LigneNetHT, LigneTVA, LigneTTC, LigneReglement, LigneAcompte, LigneAvoir};

// The VAT members' design: every row at its place when all of them print.
const TDessin cadre[] = {{"QrShapeRecap", 457, 0, 275, 317}};
const TDessin formes[] = {
    {"QRPDFShape8", 459, 1, 272, 23},
    {"QrPdfTotalBrut", 459, 25, 272, 20},
    {"QrPdfFraisDoss", 459, 51, 272, 20},
    {"QrPdfFraisPort", 459, 77, 272, 20},
    {"QrPdfRemise", 459, 106, 272, 20},
    {"QrPdfMontantBrut", 459, 181, 272, 20},
    {"QrPdfReglement", 459, 207, 272, 20},
    {"QrPdfAcompte", 459, 233, 272, 20},
    {"QrPdfAvoir", 459, 259, 272, 20},
    {"QrPdflblMntTotal", 459, 285, 272, 31},
};
const TDessin formesTVA[] = {{"QrPdfMntHT", 459, 129, 272, 20}, {"QrPdfMntTVA", 459, 155, 272, 20}};
const TDessin etiquettes[] = {
    {"LblRecap", 462, 3, 266, 18, 10, Gras, taCenter, "Récapitulatif"},
    {"LblMontantTTC", 464, 28, 150, 15, 9, Normal, taLeftJustify, "Total HT"},
    {"MontantTTC", 614, 28, 112, 15, 9, Gras, taRightJustify},
    {"LblFraisDoss", 464, 54, 150, 15, 9, Normal, taLeftJustify, "Frais de dossier HT"},
    {"FraisDossier", 614, 54, 112, 15, 9, Gras, taRightJustify},
    {"LblFraisPort", 464, 80, 150, 15, 9, Normal, taLeftJustify, "Frais de port HT"},
    {"FraisPort", 614, 80, 112, 15, 9, Gras, taRightJustify},
    {"LblRemise", 464, 106, 150, 15, 9, Normal, taLeftJustify, "Remise"},
    {"Remise", 614, 106, 112, 15, 9, Gras, taRightJustify},
    {"LblTotalBrut", 464, 184, 150, 15, 9, Normal, taLeftJustify, "Total TTC"},
    {"MontantBrut", 614, 184, 112, 15, 9, Gras, taRightJustify},
    {"LblReglement", 464, 210, 150, 15, 9, Normal, taLeftJustify, "Règlement hors Acompte"},
    {"MntReglement", 614, 210, 112, 15, 9, Gras, taRightJustify},
    {"LblAcompte", 464, 236, 150, 15, 9, Normal, taLeftJustify},
    {"Acompte", 614, 236, 112, 15, 9, Gras, taRightJustify},
    {"LblAvoir", 464, 262, 150, 15, 9, Normal, taLeftJustify, "Avoir"},
    {"LblMntAvoir", 614, 262, 112, 15, 9, Gras, taRightJustify},
    {"LblNetAPayer", 464, 291, 140, 19, 11, Gras, taLeftJustify, "Net à payer"},
    {"NetAPayer", 604, 291, 122, 19, 11, Gras, taRightJustify},
    {"QrMentionRemise", 456, 319, 276, 12, 7, Normal, taCenter},
};
const TDessin etiquettesTVA[] = {
    {"LblMntHT", 464, 132, 150, 15, 9, Normal, taLeftJustify, "Total HT remisé"},
    {"MntHT", 614, 132, 112, 15, 9, Gras, taRightJustify},
    {"LblTotTVA", 464, 158, 150, 15, 9, Normal, taLeftJustify, "Total TVA"},
    {"MntTVA", 614, 158, 112, 15, 9, Gras, taRightJustify},
};

// The members without VAT have taller rows, from lower down, and captions without "HT".
struct TGabaritLignes {
    unsigned Variantes;
    int Gauche, Largeur, Hauteur, HautBrut;
};
const TGabaritLignes gabarits[] = {{vImpression | vImpPdf, 459, 274, 25, 33}, {vPdf, 458, 270, 25, 33}};
const TPlacement titreImpression[] = {{"QRPDFShape8", 459, 2, 274, 31}, {"LblRecap", 462, 8, 268, 20}, {"QrMentionRemise", 459, 319, 276, 12}};
const TPlacement titrePdf[] = {{"QRPDFShape8", 458, 1, 270, 31}, {"LblRecap", 461, 7, 264, 20}, {"QrMentionRemise", 459, 319, 272, 12}};
const TDelta deltas[] = {{vImpression | vImpPdf, titreImpression}, {vPdf, titrePdf}};

struct TLegende {
    const char* Nom;
    const char* Texte;
};
const TLegende legendesSansTVA[]
    = {{"LblMontantTTC", "Total"}, {"LblFraisDoss", "Frais de dossier"}, {"LblFraisPort", "Frais de port"}, {"LblTotalBrut", "Total net de taxes"}};

bool Vrai(const TEditionVente& E, const char* Champ)
{
    return E.Document(Champ) == QLatin1String("T");
}

void AfficherAcompte(TEditionVente& E, TCurseurRecap& Curseur, double Montant_, bool Verse)
{
    ImprimerLigne(E, LigneAcompte, Curseur);
    const TLibellesEdition& l = E.Libelles;
    if (TypeDFCourant == QLatin1String("FA")) {
        Legende(E, LigneAcompte.Legende, Verse || Vrai(E, "DF_REGLEE") ? l.LibelleAcompteVerse : l.LibelleAcompteDemande);
        Legende(E, LigneAcompte.Montant, MontantRecap(E, F1, Montant_));
    } else if (TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC")) {
        Legende(E, LigneAcompte.Legende, l.LibelleAcompteDemande);
        Legende(E, LigneAcompte.Montant, MontantRecap(E, F1, Montant_));
    }
}

double Somme(void (TMdBaseFactDev::*Service)(const QString&, double&, double&), const QString& Numero)
{
    double montant = 0, tva = 0;
    (MdBaseFactDev->*Service)(Numero, montant, tva);
    return montant + tva;
}

} // namespace

void ConstruireTotaux(TEditionVente& E)
{
    TQRBand& recap = *E.QrRecap;
    Ajouter<TQRShape>(recap, cadre);
    Ajouter<TQRShape>(recap, formes);
    if (E.Membre.AvecTVA())
        Ajouter<TQRShape>(recap, formesTVA);
    Ajouter<TQRLabel>(recap, etiquettes);
    if (E.Membre.AvecTVA()) {
        Ajouter<TQRLabel>(recap, etiquettesTVA);
    } else {
        for (const TLegende& l : legendesSansTVA)
            Legende(E, l.Nom, QString::fromUtf8(l.Texte));
        if (E.Membre.Impression())
            Legende(E, LigneNet.Legende, QStringLiteral("Total Net de Taxes"));
    }
    for (const TGabaritLignes& g : gabarits) {
        if ((g.Variantes & E.Membre.Variante) == 0)
            continue;
        int haut = g.HautBrut;
        for (const TLigneRecap& l : lignes) {
            if (auto* forme = E.C<TQRPrintable>(l.Forme))
                forme->SetBounds(g.Gauche, haut, g.Largeur, g.Hauteur);
            for (const char* nom : {l.Legende, l.Montant})
                if (auto* etiquette = E.C<TQRPrintable>(nom)) {
                    etiquette->Top = haut + 3;
                    etiquette->Height = g.Hauteur - 6;
                }
            haut += PasRecap;
        }
    }
    AppliquerDeltas(E, deltas);

    auto* cadreRecap = E.C<TQRShape>("QrShapeRecap");
    cadreRecap->Pen = QPen(Qt::black, 1, Qt::SolidLine);
    for (const TLigneRecap& l : lignes)
        if (auto* forme = E.C<TQRShape>(l.Forme))
            forme->Pen = QPen(Qt::NoPen);
    for (const char* nom : {"QRPDFShape8", LigneNet.Forme})
        E.C<TQRShape>(nom)->Pen = QPen(Qt::NoPen);
    E.C<TQRLabel>("QrMentionRemise")->WordWrap = true;
}

void RemplirTotaux(TEditionVente& E)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    const bool tva = E.Membre.AvecTVA();
    const QString numero = E.Document("DF_NUM");
    const QString type = E.Document("DF_TYPE");
    const bool facture = TypeDFCourant == QLatin1String("FA");
    const bool devisOuCommande = TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC");

    TCurseurRecap curseur;
    const TMontantsRecap montants = ImprimerMontantsRecap(E, curseur);

    // Payments received on the invoice itself, deposits aside.
    const double regle = facture ? Somme(&TMdBaseFactDev::MontantRegleHorsAcompte, numero) : 0;
    if (facture) {
        if (ParamEdt->WImpRglthorsacpt() || (!tva && regle != 0)) {
            ImprimerLigne(E, LigneReglement, curseur);
            Legende(E, LigneReglement.Montant, MontantRecap(E, F4, regle));
        } else {
            RetirerLigne(E, LigneReglement);
        }
    } else if (devisOuCommande) {
        RetirerLigne(E, LigneReglement);
    }

    double acompte = 0;
    double acompteVerse = 0;
    bool verse = false;
    if (facture) {
        TStoredProc& sp = ExecuterProcedure(md.Sp_Mnt_Acpt_Rglt_Edt, {{"DF_NUM", numero}, {"DF_TYPE", type}});
        acompteVerse = sp.ParamByName(QStringLiteral("MONTANT")).AsFloat() + sp.ParamByName(QStringLiteral("MONTANT_TVA")).AsFloat();
        verse = acompteVerse > 0;
        acompte = verse ? acompteVerse : (Vrai(E, "DF_REGLEE") ? 0 : ReelDocument(E, "DF_ACOMPTE"));
    } else if (devisOuCommande) {
        acompte = ReelDocument(E, "DF_ACOMPTE");
    }
    if (ParamEdt->WImpAcompte() || acompte != 0)
        AfficherAcompte(E, curseur, acompte, verse);
    else
        RetirerLigne(E, LigneAcompte);

    double avoirClient = 0, avoirClientTVA = 0;
    md.MontantAvoirClient(E.Document("AVOIR_DEVIS"), E.Document("DF_REGLEE"), E.Document("CLI_CODE"), numero, avoirClient, avoirClientTVA);
    const double avoir = Somme(&TMdBaseFactDev::MontantAvoirRembourse, numero) - (avoirClient + avoirClientTVA);
    if (avoir != 0) {
        ImprimerLigne(E, LigneAvoir, curseur);
        Legende(E, LigneAvoir.Montant, MontantRecap(E, F3, avoir));
    } else {
        RetirerLigne(E, LigneAvoir);
    }

    ColorerLigne(E, LigneNet, FondDocument(E));
    if (auto* net = E.C<TQRCustomLabel>(LigneNet.Legende))
        net->FontColor = TexteSurFondDocument(E);
    if (auto* net = E.C<TQRCustomLabel>(LigneNet.Montant))
        net->FontColor = TexteSurFondDocument(E);
    PlacerNetRecap(E, curseur);
    PlacerMentionRemise(E, montants);
    EcrireTotalBrut(E);

    if (facture) {
        const double net = Vrai(E, "DF_REGLEE") ? 0 : montants.TotalDocument - regle - avoir - (verse ? acompteVerse : 0);
        Legende(E, LigneNet.Montant, MontantRecap(E, F1, net));
    } else if (devisOuCommande) {
        Legende(E, LigneNet.Montant, MontantRecap(E, F1, montants.TotalDocument - avoir));
    }
}

void EncadrerTotaux(TEditionVente& E)
{
    if (ParamMEP->WMEPRecap())
        EncadrerRecapitulatif(E, "QRPDFShape8");
    else
        E.Supprimer("QrShapeRecap");
    EncadrerBlocTVA(E);
}
