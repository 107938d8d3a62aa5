#include "Totaux.h"

#include "BlocTVA.h"
#include "CalculsDocument.h"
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
const QString F2 = QStringLiteral("### ##0.00 €");
const QString F3 = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00");
const QString F4 = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00 €");
const QString Taux = QStringLiteral("#0.00 %");
const QColor Teinte(243, 243, 244);
constexpr int Pas = 26;

// A row of the block: its shape and its two labels.
struct TLigne {
    const char* Forme;
    const char* Legende;
    const char* Montant;
};
constexpr TLigne LigneBrut{"QrPdfTotalBrut", "LblMontantTTC", "MontantTTC"};
constexpr TLigne LigneFraisDossier{"QrPdfFraisDoss", "LblFraisDoss", "FraisDossier"};
constexpr TLigne LigneFraisPort{"QrPdfFraisPort", "LblFraisPort", "FraisPort"};
constexpr TLigne LigneRemise{"QrPdfRemise", "LblRemise", "Remise"};
constexpr TLigne LigneNetHT{"QrPdfMntHT", "LblMntHT", "MntHT"};
constexpr TLigne LigneTVA{"QrPdfMntTVA", "LblTotTVA", "MntTVA"};
constexpr TLigne LigneTTC{"QrPdfMontantBrut", "LblTotalBrut", "MontantBrut"};
constexpr TLigne LigneReglement{"QrPdfReglement", "LblReglement", "MntReglement"};
constexpr TLigne LigneAcompte{"QrPdfAcompte", "LblAcompte", "Acompte"};
constexpr TLigne LigneAvoir{"QrPdfAvoir", "LblAvoir", "LblMntAvoir"};
constexpr TLigne LigneNet{"QrPdflblMntTotal", "LblNetAPayer", "NetAPayer"};
constexpr TLigne lignes[]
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

// Where the next printed row goes and its number, from 1 under the gross total.
struct TCurseur {
    int Haut = 0;
    int Numero = 1;
};

bool Vrai(const TEditionVente& E, const char* Champ)
{
    return E.Document(Champ) == QLatin1String("T");
}

double Reel(const TDataSet& DataSet, const char* Champ)
{
    return DataSet.IsEmpty() ? 0 : DataSet.FieldByName(QString::fromLatin1(Champ)).AsFloat();
}

QString Option(const TEditionVente& E, const char* Champ)
{
    return E.TblFactOpt->IsEmpty() ? QString() : E.TblFactOpt->FieldByName(QString::fromLatin1(Champ)).AsString();
}

// With VAT every amount is rounded to cents before it prints.
QString Montant(const TEditionVente& E, const QString& Format, double Valeur)
{
    return TexteFormate(Format, E.Membre.AvecTVA() ? arrondi(Valeur, 2) : Valeur);
}

void Ecrire(TEditionVente& E, const char* Nom, const QString& Texte)
{
    if (auto* etiquette = E.C<TQRLabel>(Nom))
        etiquette->SetCaption(Texte);
}

void Retirer(TEditionVente& E, const TLigne& L)
{
    for (const char* nom : {L.Forme, L.Legende, L.Montant})
        E.Supprimer(nom);
}

void Colorer(TEditionVente& E, const TLigne& L, const QColor& Fond)
{
    if (auto* forme = E.C<TQRShape>(L.Forme))
        forme->Brush = Fond;
    for (const char* nom : {L.Legende, L.Montant})
        if (auto* etiquette = E.C<TQRCustomLabel>(nom))
            etiquette->Color = Fond;
}

void Deplacer(TEditionVente& E, const TLigne& L, int HautForme, int HautTextes)
{
    if (auto* forme = E.C<TQRPrintable>(L.Forme))
        forme->Top = HautForme;
    for (const char* nom : {L.Legende, L.Montant})
        if (auto* etiquette = E.C<TQRPrintable>(nom))
            etiquette->Top = HautTextes;
}

// A printed row: at the running top, tinted on even numbers in colour, white otherwise.
void Imprimer(TEditionVente& E, const TLigne& L, TCurseur& Curseur, int DecalageForme = 0)
{
    Colorer(E, L, !E.NoirEtBlanc && Curseur.Numero % 2 == 0 ? Teinte : QColor(Qt::white));
    Deplacer(E, L, Curseur.Haut + DecalageForme, Curseur.Haut + 3);
    Curseur.Haut += Pas;
    ++Curseur.Numero;
}

void AfficherAcompte(TEditionVente& E, TCurseur& Curseur, double Montant_, bool Verse)
{
    Imprimer(E, LigneAcompte, Curseur);
    const TLibellesEdition& l = E.Libelles;
    if (TypeDFCourant == QLatin1String("FA")) {
        Ecrire(E, LigneAcompte.Legende, Verse || Vrai(E, "DF_REGLEE") ? l.LibelleAcompteVerse : l.LibelleAcompteDemande);
        Ecrire(E, LigneAcompte.Montant, Montant(E, F1, Montant_));
    } else if (TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC")) {
        Ecrire(E, LigneAcompte.Legende, l.LibelleAcompteDemande);
        Ecrire(E, LigneAcompte.Montant, Montant(E, F1, Montant_));
    }
}

double Somme(void (TMdBaseFactDev::*Service)(const QString&, double&, double&), const QString& Numero)
{
    double montant = 0, tva = 0;
    (MdBaseFactDev->*Service)(Numero, montant, tva);
    return montant + tva;
}

// The gross total and the fees: the rows every member prints alike, up to the discount.
struct TFrais {
    double Dossier = 0, Port = 0, Escompte = 0;
    bool Imprimes = false;
};

TFrais ImprimerFrais(TEditionVente& E, TCurseur& Curseur, bool TTC)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    TFrais frais{Reel(*E.TblFactOpt, "DF_FRAIS_DOSSIER"), Reel(*E.TblFactOpt, "DF_FRAIS_PORT"), Reel(*E.TblFactOpt, "DF_ESCOMPTE")};
    // With VAT the fees print before it, whatever the document's entry mode.
    const auto horsTaxe
        = [&](double Frais, const char* Code) { return E.Membre.AvecTVA() && TTC ? Frais / (md.RechTauxTVA(Option(E, Code)) / 100 + 1) : Frais; };
    if (ParamGeneraux->WFraisDossier() || frais.Dossier > 0) {
        Imprimer(E, LigneFraisDossier, Curseur);
        Ecrire(E, LigneFraisDossier.Montant, Montant(E, F1, horsTaxe(frais.Dossier, "DF_TYPE_TVA_DOSSIER")));
        frais.Imprimes = true;
    } else {
        Retirer(E, LigneFraisDossier);
    }
    if (ParamGeneraux->WAppFraisPort() || frais.Port > 0) {
        Imprimer(E, LigneFraisPort, Curseur);
        Ecrire(E, LigneFraisPort.Montant, Montant(E, F1, horsTaxe(frais.Port, "DF_TYPE_TVA_PORT")));
        frais.Imprimes = true;
    } else {
        Retirer(E, LigneFraisPort);
    }
    return frais;
}

void PlacerCadreRecap(TEditionVente& E)
{
    auto* cadre = E.C<TQRShape>("QrShapeRecap");
    const TQRPrintable* titre = E.C<TQRPrintable>("QRPDFShape8");
    const TQRPrintable* net = E.C<TQRPrintable>(LigneNet.Forme);
    if (cadre == nullptr || titre == nullptr || net == nullptr)
        return;
    cadre->Left = titre->Left - 2;
    cadre->Width = titre->Width + 3;
    cadre->Top = titre->Top - 1;
    cadre->Height = net->Top + net->Height - cadre->Top + 1;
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
            Ecrire(E, l.Nom, QString::fromUtf8(l.Texte));
        if (E.Membre.Impression())
            Ecrire(E, LigneNet.Legende, QStringLiteral("Total Net de Taxes"));
    }
    for (const TGabaritLignes& g : gabarits) {
        if ((g.Variantes & E.Membre.Variante) == 0)
            continue;
        int haut = g.HautBrut;
        for (const TLigne& l : lignes) {
            if (auto* forme = E.C<TQRPrintable>(l.Forme))
                forme->SetBounds(g.Gauche, haut, g.Largeur, g.Hauteur);
            for (const char* nom : {l.Legende, l.Montant})
                if (auto* etiquette = E.C<TQRPrintable>(nom)) {
                    etiquette->Top = haut + 3;
                    etiquette->Height = g.Hauteur - 6;
                }
            haut += Pas;
        }
    }
    AppliquerDeltas(E, deltas);

    auto* cadreRecap = E.C<TQRShape>("QrShapeRecap");
    cadreRecap->Pen = QPen(Qt::black, 1, Qt::SolidLine);
    for (const TLigne& l : lignes)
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
    const bool ttc = Vrai(E, "FACTURER_TTC");
    const QString numero = E.Document("DF_NUM");
    const QString type = E.Document("DF_TYPE");
    const QString typeRemise = E.Document("DF_TYPE_REMISE");
    const double dfRemise = Reel(E.TblFactures, "DF_REMISE");
    const bool facture = TypeDFCourant == QLatin1String("FA");
    const bool devisOuCommande = TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC");
    const TLibellesEdition& l = E.Libelles;

    Colorer(E, LigneBrut, E.NoirEtBlanc ? QColor(Qt::white) : Teinte);
    TCurseur curseur;
    if (const TQRPrintable* brut = E.C<TQRPrintable>(LigneBrut.Forme))
        curseur.Haut = brut->Top + Pas;
    const TFrais frais = ImprimerFrais(E, curseur, ttc);

    double totalDocument = 0;
    if (tva) {
        double totalTVA = 0;
        md.CalculTotauxDocument(numero, type, typeRemise, E.Document("FACTURER_TTC"), dfRemise, totalTVA, totalDocument);
    }
    const double sommeTTC = md.MntTTCLignes + md.MntTTCFraisDossier + md.MntTTCFraisPort;
    const double sommeTVA = md.MntTVALignes + md.MntTVAFraisDossier + md.MntTVAFraisPort;

    // A positive value of a kind that is neither an amount nor a rate is no discount.
    const bool avecRemiseGlobale = dfRemise > 0 && RemiseGlobale(typeRemise);
    double montantRemiseGlobale = 0;
    const QString remFDD = Option(E, "REM_FDD");
    const QString remFDP = Option(E, "REM_FDP");
    const auto remiseCalculee
        = [&] { return md.CalculRemiseGlobale(typeRemise, remFDD, dfRemise, frais.Dossier, frais.Port, frais.Escompte, remFDP, ttc); };
    if (avecRemiseGlobale) {
        QString legende = tva ? (ttc ? l.LibelleRemiseTTC : l.LibelleRemiseHT) : l.LibelleRemise;
        if (typeRemise == QLatin1String("P"))
            legende += QStringLiteral(" : ") + TexteFormate(Taux, tva ? arrondi(dfRemise, 2) : dfRemise);
        if (tva && ttc) {
            double montantTTC = 0, ht = 0, taxe = 0;
            md.MontantsFacture(numero, type, E.Document("FACTURER_TTC"), montantTTC, ht, taxe);
            montantRemiseGlobale = totalDocument - montantTTC - frais.Dossier - frais.Port;
        } else if (tva) {
            montantRemiseGlobale = (sommeTTC - sommeTVA) - frais.Dossier - frais.Port - md.MontantHT(numero, type, false);
        } else {
            montantRemiseGlobale = typeRemise == QLatin1String("M") ? Reel(E.TblFactures, "MNT_REMISE") : remiseCalculee();
        }
        Imprimer(E, LigneRemise, curseur, 3);
        Ecrire(E, LigneRemise.Legende, legende);
        Ecrire(E, LigneRemise.Montant, Montant(E, F1, tva ? montantRemiseGlobale : -montantRemiseGlobale));
    } else {
        Retirer(E, LigneRemise);
    }

    if (tva) {
        if (typeRemise != QLatin1String("A")) {
            Imprimer(E, LigneNetHT, curseur);
            Ecrire(E, LigneNetHT.Legende, l.LibelleTotalHTRemise);
            Ecrire(E, LigneNetHT.Montant, Montant(E, F1, sommeTTC - sommeTVA));
        } else {
            Retirer(E, LigneNetHT);
        }
        if (!Vrai(E, "AUTO_LIQUIDATION")) {
            Imprimer(E, LigneTVA, curseur);
            Ecrire(E, LigneTVA.Legende, l.LibelleTotalTVA);
            Ecrire(E, LigneTVA.Montant, Montant(E, F2, sommeTVA));
            Imprimer(E, LigneTTC, curseur);
            Ecrire(E, LigneTTC.Montant, Montant(E, F1, totalDocument));
        } else {
            Retirer(E, LigneTVA);
            Retirer(E, LigneTTC);
        }
    } else {
        totalDocument = frais.Dossier + md.MontantHT(numero, type, ttc) - remiseCalculee() - frais.Escompte / 100 * md.MntHT + frais.Port;
        if (avecRemiseGlobale || frais.Imprimes) {
            Imprimer(E, LigneTTC, curseur);
            Ecrire(E, LigneTTC.Montant, Montant(E, F1, totalDocument));
        } else {
            Retirer(E, LigneTTC);
        }
    }

    // Payments received on the invoice itself, deposits aside.
    const double regle = facture ? Somme(&TMdBaseFactDev::MontantRegleHorsAcompte, numero) : 0;
    if (facture) {
        if (ParamEdt->WImpRglthorsacpt() || (!tva && regle != 0)) {
            Imprimer(E, LigneReglement, curseur);
            Ecrire(E, LigneReglement.Montant, Montant(E, F4, regle));
        } else {
            Retirer(E, LigneReglement);
        }
    } else if (devisOuCommande) {
        Retirer(E, LigneReglement);
    }

    double acompte = 0;
    double acompteVerse = 0;
    bool verse = false;
    if (facture) {
        TStoredProc& sp = ExecuterProcedure(md.Sp_Mnt_Acpt_Rglt_Edt, {{"DF_NUM", numero}, {"DF_TYPE", type}});
        acompteVerse = sp.ParamByName(QStringLiteral("MONTANT")).AsFloat() + sp.ParamByName(QStringLiteral("MONTANT_TVA")).AsFloat();
        verse = acompteVerse > 0;
        acompte = verse ? acompteVerse : (Vrai(E, "DF_REGLEE") ? 0 : Reel(E.TblFactures, "DF_ACOMPTE"));
    } else if (devisOuCommande) {
        acompte = Reel(E.TblFactures, "DF_ACOMPTE");
    }
    if (ParamEdt->WImpAcompte() || acompte != 0)
        AfficherAcompte(E, curseur, acompte, verse);
    else
        Retirer(E, LigneAcompte);

    double avoirClient = 0, avoirClientTVA = 0;
    md.MontantAvoirClient(E.Document("AVOIR_DEVIS"), E.Document("DF_REGLEE"), E.Document("CLI_CODE"), numero, avoirClient, avoirClientTVA);
    const double avoir = Somme(&TMdBaseFactDev::MontantAvoirRembourse, numero) - (avoirClient + avoirClientTVA);
    if (avoir != 0) {
        Imprimer(E, LigneAvoir, curseur);
        Ecrire(E, LigneAvoir.Montant, Montant(E, F3, avoir));
    } else {
        Retirer(E, LigneAvoir);
    }

    Colorer(E, LigneNet, FondDocument(E));
    if (auto* net = E.C<TQRCustomLabel>(LigneNet.Legende))
        net->FontColor = TexteSurFondDocument(E);
    if (auto* net = E.C<TQRCustomLabel>(LigneNet.Montant))
        net->FontColor = TexteSurFondDocument(E);
    Deplacer(E, LigneNet, curseur.Haut, curseur.Haut + 6);

    auto* mention = E.C<TQRLabel>("QrMentionRemise");
    const TQRPrintable* cadreNet = E.C<TQRPrintable>(LigneNet.Forme);
    if (!E.RemiseSurLignes && !avecRemiseGlobale) {
        E.Supprimer("QrMentionRemise");
    } else if (mention != nullptr && cadreNet != nullptr) {
        const int bas = cadreNet->Top + cadreNet->Height;
        if (tva) {
            // It prints blank: it only keeps its room under the net to pay.
            mention->Top = bas + (avecRemiseGlobale ? 3 : 5);
            mention->SetCaption(QString());
        } else {
            mention->Top = bas + 5;
            const double remiseLignes = E.RemiseSurLignes ? md.MontantRemise(numero, TypeDFCourant, ttc ? QStringLiteral("T") : QStringLiteral("F"),
                                            E.TblFactures.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger())
                                                          : 0;
            const double montantMention = remiseLignes + (avecRemiseGlobale ? montantRemiseGlobale : 0);
            const double horsRemise = md.MontantHorsRemise(numero, TypeDFCourant);
            // Nothing before the discount: no share of it to give.
            const double taux = horsRemise != 0 ? montantMention / horsRemise * 100 : 0;
            QString texte = l.LibelleMentionRemise;
            texte.replace(QStringLiteral("%S1"), TexteFormate(F2, montantMention), Qt::CaseInsensitive);
            texte.replace(QStringLiteral("%S2"), TexteFormate(QStringLiteral("##0.00 %"), taux), Qt::CaseInsensitive);
            mention->SetCaption(texte);
        }
    }

    Ecrire(E, LigneBrut.Montant, Montant(E, F1, md.MontantHT(numero, type, ttc)));

    if (facture) {
        const double net = Vrai(E, "DF_REGLEE") ? 0 : totalDocument - regle - avoir - (verse ? acompteVerse : 0);
        Ecrire(E, LigneNet.Montant, Montant(E, F1, net));
    } else if (devisOuCommande) {
        Ecrire(E, LigneNet.Montant, Montant(E, F1, totalDocument - avoir));
    }
}

void EncadrerTotaux(TEditionVente& E)
{
    if (ParamMEP->WMEPRecap())
        PlacerCadreRecap(E);
    else
        E.Supprimer("QrShapeRecap");
    EncadrerBlocTVA(E);
}
