/*
 * Asks for a new article code, showing the initial one for reference. SaisieCodeArticle runs the
 * dialog modally, and Valider accepts it only once the typed code passes every check; nothing is
 * written to the database here.
 */
#include "FCodeArt.h"

#include "BoutonVerre.h"
#include "QrSigma.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFrmCodeArt::TFrmCodeArt(const QString& CodeInitial, QWidget* parent)
    : TDialogueCode(QStringLiteral("FrmCodeArt"), QStringLiteral("Saisir le code article/prestation"),
        QStringLiteral("Saisir le code <B>Articles/Prestations</B><P align=\"center\"></P>"), QStringLiteral("EdCodeArt"), 15, parent)
{
    EdCodeArt = Saisie;
    EdCodeArt->setToolTip(QStringLiteral("Saisir le Numéro"));
    LblCodeArtInit = new QLabel(CodeInitial, this);
    LblCodeArtInit->setObjectName(QStringLiteral("LblCodeArtInit"));
    BtnOk = BoutonVerre(this, QStringLiteral("BtnOk"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCodeArt::Valider);
    Champs->addRow(QStringLiteral("Référence initiale"), LblCodeArtInit);
    Champs->addRow(QStringLiteral("Référence à créer"), EdCodeArt);
    Boutons->addWidget(BtnOk);
}

void TFrmCodeArt::Valider()
{
    const QString code = EdCodeArt->text();
    // Trimming serves this test alone, refusing a code made of spaces; the lookup and the caller
    // get the text as typed.
    if (code.trimmed().isEmpty())
        return Refuser(QStringLiteral("Le code Article/Prestation est obligatoire, veuillez vérifier votre saisie"));
    TSQuery QrRechCodeArt;
    QrRechCodeArt.SetSQL(QStringLiteral("SELECT ART_CODE FROM ARTICLES WHERE ART_CODE = :ART_CODE"));
    // Bound as a parameter, the code may contain an apostrophe without breaking the query.
    QrRechCodeArt.ParamByName(QStringLiteral("ART_CODE")).SetAsString(code);
    QrRechCodeArt.Open();
    if (!QrRechCodeArt.IsEmpty())
        return Refuser(QStringLiteral("Un code Article/Prestation identique existe déjà, veuillez vérifier votre saisie"));
    if (code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')))
        return Refuser(QStringLiteral("La saisie des caractères '/' ou '\\' est interdite, veuillez modifier votre saisie"));
    // Reached only when no check has returned through Refuser.
    accept();
}

QString SaisieCodeArticle(const QString& CodeInitial)
{
    // Valider refuses blank text, so an empty result means the dialog was not accepted.
    TFrmCodeArt dialogue(CodeInitial);
    return dialogue.exec() == QDialog::Accepted ? dialogue.EdCodeArt->text() : QString();
}
