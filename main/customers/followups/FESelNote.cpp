#include "FESelNote.h"

#include "EditionListe.h"
#include "EditionsSuivis.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

TFrmESelNote::TFrmESelNote(bool NoirEtBlanc_)
    : NoirEtBlanc(NoirEtBlanc_)
    , CouleurTitre(QColor(11, 65, 109))
{
    TClientDataSet& notes = MdBaseFactDev->CdsImpSelNote;
    QRFactDev.ReportTitle = QStringLiteral("Notes");
    QRFactDev.DataSet = &notes;
    QRFactDev.PrintIfEmpty = true;
    QRFactDev.BeforePrint = [this](TQuickRep&) { QRFactDevBeforePrint(); };
    TQRBand& entete = QRFactDev.AjouterBande(rbGroupHeader, QStringLiteral("QRGroupEntete"));
    entete.Expression = QStringLiteral("CLI_CODE");
    ConstruireEnteteNote(entete);
    entete.BeforePrint = [this](TQRBand&) { QRGroupEnteteBeforePrint(); };
    TQRBand& pied = QRFactDev.AjouterBande(rbGroupFooter, QStringLiteral("QRGroupPied"));
    pied.Height = 30;
    ConstruireTexteRiche(pied, QStringLiteral("QrRichNote"), notes, QStringLiteral("CLI_COMMENTAIRE"), NoirEtBlanc);
    ConstruirePiedListe(QRFactDev.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

TFrmESelNote::~TFrmESelNote() = default;

void TFrmESelNote::QRFactDevBeforePrint()
{
    QRFactDev.TopMargin = ParamEdt->WTopMargin();
    QRFactDev.BottomMargin = ParamEdt->WBottomMargin();
    RemplirPiedListe(QRFactDev);
    ColorerTexte(QRFactDev.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc, CouleurTitre);
}

void TFrmESelNote::QRGroupEnteteBeforePrint()
{
    const TClientDataSet& notes = MdBaseFactDev->CdsImpSelNote;
    const auto champ = [&notes](const char* Nom) -> const TField& { return notes.FieldByName(QString::fromLatin1(Nom)); };
    RemplirEnteteNote(QRFactDev, LireBlocClient(notes, {"CLI_CIVILITE", "RAISOC", "CLI_LIEU_DIT"}),
        {champ("CLI_NOTE_RAPPEL").AsString() == QStringLiteral("T"), MomentNote(champ("CLI_NOTE_DATE_ECHEANCE")).date(),
            MomentNote(champ("CLI_NOTE_DATE_CREAT")), MomentNote(champ("CLI_NOTE_DATE_MOD"))});
}
