/*
 * Fills in what a deposit document prints: its detail line and its reverse-charge box.
 * ConstruireLigneAcompte creates the one-row dataset and binds both controls, so it must run
 * before EcrireLigneAcompte, which writes the text into that row. PlacerAutoLiquidation likewise
 * goes before EncadrerAutoLiquidation, which reads the top and height given to the box.
 */
#include "LigneAcompte.h"

#include "ClientDataSet.h"
#include "ComposantsEdition.h"
#include "CouleursEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "TexteRiche.h"

// Both spans need at least one entry, since front() on an empty span is undefined.
void ConstruireLigneAcompte(TEditionVente& E, std::span<const TDessin> Designation, std::span<const TDessin> Montant)
{
    E.QRFactDev.DataSet = &E.TblFactures;
    auto ligne = std::make_shared<TClientDataSet>();
    ligne->AddField(QStringLiteral("DESIGNATION"), ftString, 1024);
    ligne->CreateDataSet();
    ligne->Append();
    ligne->Post();
    // The rich text holds only a raw pointer to this dataset; the shared pointer in E keeps it
    // alive after the return.
    E.LigneAvoirAcompte = ligne;
    TQRBand& detail = *E.QrBandDetail;
    Ajouter<TQRDBRichText>(detail, Designation);
    auto* texte = E.C<TQRDBRichText>(Designation.front().Nom);
    texte->DataSet = ligne.get();
    texte->DataField = QStringLiteral("DESIGNATION");
    Ajouter<TQRDBText>(detail, Montant);
    auto* montant = E.C<TQRDBText>(Montant.front().Nom);
    montant->DataSet = &E.TblFactures;
    montant->DataField = QStringLiteral("DF_MONTANT");
    montant->OnPrint = [](TQRDBText& Sender, QString& Valeur) {
        Valeur = TexteFormate(QStringLiteral("### ##0.00;-### ##0.00;0.00"), Sender.DataSet->FieldByName(Sender.DataField).AsFloat());
    };
}

void EcrireLigneAcompte(TEditionVente& E, const QString& Texte)
{
    TDataSet& ligne = *E.LigneAvoirAcompte;
    ligne.Edit();
    // The rich text reads HTML: the leading blanks are kept and the text escaped.
    ligne.FieldByName(QStringLiteral("DESIGNATION"))
        .SetAsString(QStringLiteral("<span style=\"white-space:pre-wrap\">") + Texte.toHtmlEscaped() + QStringLiteral("</span>"));
    ligne.Post();
}

void PlacerAutoLiquidation(TEditionVente& E, int Haut)
{
    auto* boite = E.C<TQRPrintable>("QrPdfTVA");
    auto* titre = E.C<TQRPrintable>("LblAutoLiquidation");
    auto* mention = E.C<TQRPrintable>("LblMentionAutoLiq");
    if (boite == nullptr || titre == nullptr || mention == nullptr)
        return;
    // With Haut at 100, a title 15 high and a mention 30 high, their tops are 102 and 119; the box
    // is 49 high and ends at 149, level with the mention.
    boite->Top = Haut;
    titre->Top = boite->Top + 2;
    mention->Top = titre->Top + titre->Height + 2;
    boite->Height = titre->Height + mention->Height + 4;
    for (const char* nom : {"QrPdfTVA", "LblAutoLiquidation", "LblMentionAutoLiq"})
        Colorer(E, nom, FondDocument(E), TexteSurFondDocument(E));
}

void EncadrerAutoLiquidation(TEditionVente& E, int Elargi)
{
    auto* cadre = E.C<TQRPrintable>("QrShapeTVA");
    const TQRPrintable* boite = E.C<TQRPrintable>("QrPdfTVA");
    if (cadre == nullptr || boite == nullptr)
        return;
    cadre->Left = boite->Left - 1;
    cadre->Top = boite->Top - 1;
    // Left is already one pixel out, so an Elargi of 2 leaves one pixel on each side.
    cadre->Width = boite->Width + Elargi;
    cadre->Height = boite->Height + 1;
}
