/*
 * Prints the notes of several customers in one report, grouped by customer code. Before printing,
 * QRFactDevBeforePrint turns the rows of CdsImpSelNote into paragraph records that carry their
 * customer's code. The report then walks those records, and QRGroupEnteteBeforePrint goes back to
 * the matching row of the print table to fill each head. CdsImpSelNote must be filled before the
 * report starts.
 */
#include "FESelNote.h"

#include "EditionListe.h"
#include "EditionsSuivis.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

TFrmESelNote::TFrmESelNote(bool NoirEtBlanc_)
    : NoirEtBlanc(NoirEtBlanc_)
    , CouleurTitre(QColor(11, 65, 109))
{
    DeclarerBlocs(blocs_);
    QRFactDev.ReportTitle = QStringLiteral("Notes");
    QRFactDev.DataSet = &blocs_;
    QRFactDev.PrintIfEmpty = true;
    QRFactDev.BeforePrint = [this](TQuickRep&) { QRFactDevBeforePrint(); };
    TQRBand& entete = QRFactDev.AjouterBande(rbGroupHeader, QStringLiteral("QRGroupEntete"));
    // A new group starts when the code changes from one record to the next, so a customer's
    // paragraphs have to be consecutive. Records coded A, A, B give two heads, whereas A, B, A
    // would give three.
    entete.Expression = QStringLiteral("CLI_CODE");
    ConstruireEnteteNote(entete);
    entete.BeforePrint = [this](TQRBand&) { QRGroupEnteteBeforePrint(); };
    TQRBand& detail = QRFactDev.AjouterBande(rbDetail, QStringLiteral("QRBandDetail"));
    detail.Height = 24;
    ConstruireTexteRiche(detail, QStringLiteral("QrRichNote"), blocs_, QStringLiteral("TEXTE"), NoirEtBlanc);
    // Room between two customers' notes.
    TQRBand& pied = QRFactDev.AjouterBande(rbGroupFooter, QStringLiteral("QRGroupPied"));
    pied.Height = 20;
    ConstruirePiedListe(QRFactDev.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

TFrmESelNote::~TFrmESelNote() = default;

void TFrmESelNote::QRFactDevBeforePrint()
{
    QRFactDev.TopMargin = ParamEdt->WTopMargin();
    QRFactDev.BottomMargin = ParamEdt->WBottomMargin();
    RemplirPiedListe(QRFactDev);
    ColorerTexte(QRFactDev.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc, CouleurTitre);
    // Clears the paragraphs of an earlier preparation, which would otherwise be printed again
    // ahead of the new ones.
    blocs_.EmptyDataSet();
    TClientDataSet& notes = MdBaseFactDev->CdsImpSelNote;
    // The paragraphs are added in the order of the print table, which thus sets the order of the
    // groups.
    for (notes.First(); !notes.Eof(); notes.Next())
        AjouterBlocs(
            blocs_, notes.FieldByName(QStringLiteral("CLI_COMMENTAIRE")).AsString(), notes.FieldByName(QStringLiteral("CLI_CODE")).AsString());
}

void TFrmESelNote::QRGroupEnteteBeforePrint()
{
    TClientDataSet& notes = MdBaseFactDev->CdsImpSelNote;
    // The report advances in blocs_, and the filling loop has left the print table at its end.
    // Without this search the head would not show the customer whose paragraphs follow.
    notes.Locate(QStringLiteral("CLI_CODE"), blocs_.FieldByName(QStringLiteral("CLI_CODE")).AsString());
    const auto champ = [&notes](const char* Nom) -> const TField& { return notes.FieldByName(QString::fromLatin1(Nom)); };
    RemplirEnteteNote(QRFactDev, LireBlocClient(notes, {"CLI_CIVILITE", "RAISOC", "CLI_LIEU_DIT"}),
        {champ("CLI_NOTE_RAPPEL").AsString() == QStringLiteral("T"), MomentNote(champ("CLI_NOTE_DATE_ECHEANCE")).date(),
            MomentNote(champ("CLI_NOTE_DATE_CREAT")), MomentNote(champ("CLI_NOTE_DATE_MOD"))});
}
