/*
 * Runs the shared behaviour of the dialogs that ask for one document date. The constructor builds
 * the window from the texts and the permitted ending, and a derived dialog may then add a calendar
 * or override DateAcceptee. The button, Enter and, for FermetureValidee, Escape and the close box
 * lead to BtnValiderClick, the one place that accepts the window. DateConfirmee runs the dialog
 * and hands the date over only after that acceptance.
 */
#include "FDateDocument.h"

#include "BoutonVerre.h"
#include "FSelection.h"
#include "Horloge.h"
#include "HtmlLabel.h"
#include "Messages.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TTextesDate TextesDuType(const QString& TypeDF, std::initializer_list<TTextesDateType> Table, const TTextesDate& Autre)
{
    // The comparison is exact and the first matching row wins, so a second row for the same kind
    // would not be reached. The texts are returned by value and do not depend on the table staying
    // alive.
    for (const TTextesDateType& t : Table)
        if (TypeDF == QLatin1String(t.TypeDF))
            return t.Textes;
    return Autre;
}

TFrmDateDocument::TFrmDateDocument(const QString& Nom, const QString& TypeDF, const TTextesDate& Textes, TFinDateDocument Fin, QWidget* parent)
    : QDialog(parent)
    , TypeDF(TypeDF)
    , obligatoire_(Textes.Obligatoire)
    , fin_(Fin)
{
    setObjectName(Nom);
    setWindowTitle(QStringLiteral("Sélection de la date"));
    // CustomizeWindowHint drops the default title bar buttons, so the close box exists only if it
    // is asked for below. The flags are set before the first show because changing them hides a
    // visible window.
    Qt::WindowFlags cadre = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Fin != TFinDateDocument::SansAnnulation)
        cadre |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(cadre);

    LblEntete = new HtmlLabel(this);
    LblEntete->setObjectName(QStringLiteral("LblEntete"));
    LblEntete->setAlignment(Qt::AlignCenter);
    LblEntete->SetHtml(Textes.Entete);
    LblDate = new HtmlLabel(this);
    LblDate->setObjectName(QStringLiteral("LblDate"));
    LblDate->setWordWrap(false);
    LblDate->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblDate->SetHtml(Textes.LibelleDate);
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    // Ten characters hold a full dd/MM/yyyy date such as 31/12/2024.
    EdDateDebut->setMaxLength(10);
    LblDate->setBuddy(EdDateDebut);

    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmDateDocument::BtnValiderClick);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    if (Fin == TFinDateDocument::Annulable) {
        BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
        connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
        boutons->addWidget(BtnAnnuler);
    }

    ligneDate_ = new QHBoxLayout;
    ligneDate_->addWidget(LblDate);
    ligneDate_->addWidget(EdDateDebut, 1);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LblEntete);
    colonne->addLayout(ligneDate_);
    colonne->addStretch();
    colonne->addLayout(boutons);
    setFixedSize(440, 190);
}

QDate TFrmDateDocument::Date() const
{
    // The format is strict: 05/03/2024 gives 5 March 2024, while 31/02/2024 gives an invalid date,
    // as does a date still half typed.
    return QDate::fromString(EdDateDebut->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void TFrmDateDocument::reject()
{
    // A box that fails validation keeps the window open here, since BtnValiderClick then only puts
    // the focus back.
    if (fin_ == TFinDateDocument::FermetureValidee)
        BtnValiderClick();
    else
        QDialog::reject();
}

void TFrmDateDocument::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdDateDebut->setFocus(Qt::OtherFocusReason);
}

void TFrmDateDocument::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnValiderClick();
        return;
    case Qt::Key_Escape:
        // Without a permitted cancel the key is swallowed: passed on to QDialog, it would reject
        // the window.
        if (fin_ != TFinDateDocument::SansAnnulation)
            reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The default rule accepts what the entry check let through; a derived dialog overrides it to add
// its own.
bool TFrmDateDocument::DateAcceptee(const QDate&)
{
    return true;
}

void TFrmDateDocument::AjouterCalendrier(const QString& Bulle)
{
    auto* bouton = new QToolButton(this);
    bouton->setObjectName(QStringLiteral("BtnCalendrier"));
    bouton->setText(QStringLiteral("..."));
    // The button takes no focus, so clicking it does not leave the date box and set off its check
    // on a date half typed.
    bouton->setFocusPolicy(Qt::NoFocus);
    ligneDate_->addWidget(bouton);
    auto* calendrier = new QCalendarWidget(this);
    calendrier->setObjectName(QStringLiteral("Calendrier"));
    // As a popup the calendar is a window of its own that closes on a click outside it, which is
    // why it is placed in screen coordinates below.
    calendrier->setWindowFlags(Qt::Popup);
    calendrier->setToolTip(Bulle);
    calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    calendrier->setFirstDayOfWeek(Qt::Monday);
    connect(bouton, &QToolButton::clicked, this, [this, bouton, calendrier] {
        const QDate tapee = Date();
        calendrier->setSelectedDate(tapee.isValid() ? tapee : Aujourdhui());
        calendrier->move(bouton->mapToGlobal(QPoint(0, bouton->height())));
        calendrier->show();
    });
    const auto choisir = [this, calendrier](QDate Jour) {
        calendrier->hide();
        EdDateDebut->setText(TexteDate(Jour));
        // Setting the text of a line edit clears its modified mark, so the mark is put back
        // afterwards and the chosen day counts as typed.
        EdDateDebut->setModified(true);
        EdDateDebut->setFocus(Qt::PopupFocusReason);
    };
    // A click gives clicked, Enter gives activated, and a double click can give both; running
    // choisir twice just writes the same day again.
    connect(calendrier, &QCalendarWidget::clicked, this, choisir);
    connect(calendrier, &QCalendarWidget::activated, this, choisir);
}

void TFrmDateDocument::BtnValiderClick()
{
    setResult(0);
    // Blanks alone count as empty. An empty box gets at most the error text of its kind, and
    // neither the entry check nor DateAcceptee runs on it.
    const bool vide = EdDateDebut->text().trimmed().isEmpty();
    if (vide && !obligatoire_.isEmpty())
        MessageDlgErreur(obligatoire_);
    // A date refused on leaving the box has told why already; one still being typed is checked
    // here, as Enter does not leave the box.
    if (!vide && !EdDateDebut->Refuse() && EdDateDebut->Controler() && DateAcceptee(Date())) {
        accept();
        return;
    }
    EdDateDebut->setFocus(Qt::OtherFocusReason);
}

bool DateConfirmee(TFrmDateDocument& Fiche, QDate& Date)
{
    if (Fiche.exec() != QDialog::Accepted)
        return false;
    Date = Fiche.Date();
    return true;
}
