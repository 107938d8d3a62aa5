/*
 * Shows the contents of a text file in a read-only memo. The constructor only stores the path and
 * the caption and builds the widgets; the file is read in showEvent, so it has to be complete by
 * the time the window is shown, not when the object is created. Closing the window destroys it,
 * and the destructor then clears the global FrmMemoImport.
 */
#include "FMemoImport.h"

#include "ComposantsComplement.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "Windows1252.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFrmMemoImport::TFrmMemoImport(QWidget* Owner, const QString& CheminFic_, const QString& CaptionFenetre_)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CheminFic(CheminFic_)
    , CaptionFenetre(CaptionFenetre_)
{
    setObjectName(QStringLiteral("FrmMemoImport"));
    setWindowTitle(QStringLiteral("Résultat de l'importation des articles/prestations"));
    // Closing deletes the object, so it has to be created with new and not touched once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    AdvMemo = new QPlainTextEdit(this);
    AdvMemo->setObjectName(QStringLiteral("AdvMemo"));
    AdvMemo->setReadOnly(true);
    AdvMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops are set in pixels: four spaces of the memo's font, so 28 if a space is 7 wide.
    AdvMemo->setTabStopDistance(4 * AdvMemo->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    auto* fermer = new TAdvGlowButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("BtnFermer"));
    fermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
    ColorGlassButton(*fermer);
    BtnFermer = fermer;
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* page = new QVBoxLayout(this);
    page->addWidget(AdvMemo);
    page->addWidget(BtnFermer, 0, Qt::AlignRight);
    TaillerFenetre(*this, {760, 520});
}

TFrmMemoImport::~TFrmMemoImport()
{
    // Only the registered window clears the global: destroying another one leaves that pointer
    // valid.
    if (FrmMemoImport == this)
        FrmMemoImport = nullptr;
}

void TFrmMemoImport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QFile fichier(CheminFic);
    // Replaces the constructor's fixed title, and does so before the file is opened, so the
    // caption is right even when reading fails.
    setWindowTitle(CaptionFenetre);
    // An event handler cannot pass the failure on: it is said here and the memo
    // stays empty.
    if (!fichier.open(QIODevice::ReadOnly)) {
        MessageDlgErreur(QStringLiteral("Impossible de lire le fichier ") + CheminFic);
        return;
    }
    AdvMemo->setPlainText(DepuisAnsi(fichier.readAll()));
    AdvMemo->moveCursor(QTextCursor::Start);
}
