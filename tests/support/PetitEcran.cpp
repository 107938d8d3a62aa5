#include "PetitEcran.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

void ChoisirPetitEcran(const QString& Dossier)
{
    const QString plateforme = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A test that asks for a platform or a screen of its own keeps it.
    if (!plateforme.isEmpty() && plateforme != QLatin1String("offscreen"))
        return;
    const QString chemin = Dossier + QStringLiteral("/ecran.json");
    QFile ecran(chemin);
    if (!ecran.open(QIODevice::WriteOnly))
        return;
    ecran.write(QStringLiteral(R"({ "screens": [ { "name": "petit", "x": 0, "y": 0, "width": %1, "height": %2 } ] })")
                    .arg(TaillePetitEcran.width())
                    .arg(TaillePetitEcran.height())
                    .toUtf8());
    ecran.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(chemin).toLocal8Bit());
}

namespace {

// Inside a scrolling area a control is reached by scrolling: only the others must be in view.
bool Defile(const QWidget* Controle, const QWidget* Fenetre)
{
    for (const QWidget* w = Controle->parentWidget(); w && w != Fenetre; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w))
            return true;
    return false;
}

class Surveillant : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Objet, QEvent* Evenement) override
    {
        if (Evenement->type() == QEvent::Show && Objet->isWidgetType()) {
            auto* fenetre = static_cast<QWidget*>(Objet);
            if (fenetre->isWindow() && fenetre->windowType() != Qt::Popup && fenetre->windowType() != Qt::ToolTip)
                Verifier(fenetre);
        }
        return false;
    }

private:
    static void Verifier(const QWidget* Fenetre)
    {
        const QString nom = Fenetre->objectName().isEmpty() ? QString::fromLatin1(Fenetre->metaObject()->className()) : Fenetre->objectName();
        const QSize taille = Fenetre->frameGeometry().size();
        EXPECT_TRUE(taille.width() <= TaillePetitEcran.width() && taille.height() <= TaillePetitEcran.height())
            << nom.toStdString() << " : " << taille.width() << " x " << taille.height() << " sur un écran de " << TaillePetitEcran.width() << " x "
            << TaillePetitEcran.height();
        for (const QAbstractButton* bouton : Fenetre->findChildren<QAbstractButton*>()) {
            if (!bouton->isVisibleTo(Fenetre) || Defile(bouton, Fenetre))
                continue;
            const QRect place(bouton->mapTo(Fenetre, QPoint(0, 0)), bouton->size());
            EXPECT_TRUE(Fenetre->rect().contains(place)) << nom.toStdString() << " : le bouton " << bouton->objectName().toStdString() << " « "
                                                         << bouton->text().toStdString() << " » sort de la fenêtre";
        }
    }
};

} // namespace

void SurveillerFenetres(QApplication& Application)
{
    Application.installEventFilter(new Surveillant(&Application));
}
