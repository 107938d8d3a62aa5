/*
 * Asks for a document number in a modal dialog and returns it as text. SaisieNumFact passes the
 * document kind to the constructor, which picks the captions and wires the buttons and shortcuts,
 * then exec() runs until the dialog is accepted or rejected. Acceptance goes through Sauvegarder,
 * which puts the typed text to Complement::MdBaseFactDev, so that module must exist before the
 * user confirms.
 */
#include "FNumFact.h"

#include "MBaseFactDevComplement.h"
#include "Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// DF_NUM holds 15 characters.
constexpr int LongueurNumero = 15;

// Ties a document kind to its two captions. The strings are UTF-8 literals, hence the fromUtf8
// calls where they are read.
struct TTitreNumero {
    const char* Genre;
    const char* Titre;
    const char* Legende;
};

const TTitreNumero TitresNumero[] = {
    {"DV", "Saisir le numéro du devis", "Saisie du numéro de devis"},
    {"BC", "Saisir le numéro du bon de commande", "Saisie du numéro de bon de commande"},
    {"CF", "Saisir le numéro de la commande fournisseur", "Saisie du numéro de la commande fournisseur"},
    {"FA", "Saisir le numéro de la facture", "Saisie du numéro de la facture"},
    {"AC", "Saisir le numéro de la facture d'acompte", "Saisie du numéro de la facture d'acompte"},
    {"AA", "Saisir le numéro de l'avoir d'acompte", "Saisie du numéro de l'avoir d'acompte"},
    {"AV", "Saisir le numéro de la facture d'avoir", "Saisie du numéro de la facture d'avoir"},
    {"CO", "Saisir le numéro de du contrat", "Saisie du numéro du contrat"},
};

} // namespace

TFrmNumFact::TFrmNumFact(const QString& TypeDF, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , typeDF_(TypeDF)
{
    setObjectName(QStringLiteral("FrmNumFact"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Each kind appears once in the table, so at most one row matches: "FA" gives "Saisir le
    // numéro de la facture". A kind that is not listed leaves both captions unset.
    for (const TTitreNumero& t : TitresNumero)
        if (TypeDF == QLatin1String(t.Genre)) {
            lblTitle->setText(QString::fromUtf8(t.Titre));
            setWindowTitle(QString::fromUtf8(t.Legende));
        }

    EdNumero = new QLineEdit(this);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaxLength(LongueurNumero);
    EdNumero->setAlignment(Qt::AlignCenter);
    auto* lblNumero = new QLabel(QStringLiteral("Numéro *"), this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    lblNumero->setBuddy(EdNumero);

    BtnSauvegarder = new QPushButton(QStringLiteral("Sauvegarder"), this);
    BtnSauvegarder->setObjectName(QStringLiteral("BtnSauvegarder"));
    BtnSauvegarder->setDefault(true);
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    // Without this, a focused Annuler button would become the default and take Enter. Enter now
    // goes to Sauvegarder wherever the focus is.
    BtnAnnuler->setAutoDefault(false);
    connect(BtnSauvegarder, &QPushButton::clicked, this, &TFrmNumFact::Sauvegarder);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcuts take the same routes as the buttons, so Ctrl+Insert does not skip the number
    // check.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this), &QShortcut::activated, this, &TFrmNumFact::Sauvegarder);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this), &QShortcut::activated, this, &QDialog::reject);

    auto* champ = new QFormLayout;
    champ->addRow(lblNumero, EdNumero);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnSauvegarder);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addLayout(champ);
    page->addLayout(boutons);
    EdNumero->setFocus();
}

void TFrmNumFact::Sauvegarder()
{
    // The answer is the reason for refusal, and an empty one means the number is accepted. The
    // text is passed untrimmed, exactly as SaisieNumFact will return it.
    const QString refus = Complement::MdBaseFactDev->RefusNumeroSaisi(EdNumero->text());
    if (refus.isEmpty()) {
        accept();
        return;
    }
    // A refusal keeps the dialog open with the text in place, ready to be corrected.
    MessageDlgErreur(refus);
    EdNumero->setFocus();
}

QString SaisieNumFact(const QString& TypeDF)
{
    TFrmNumFact fenetre(TypeDF);
    // The edit is read after exec() returns, while the dialog on the stack is still alive.
    return fenetre.exec() == QDialog::Accepted ? fenetre.EdNumero->text() : QString();
}
