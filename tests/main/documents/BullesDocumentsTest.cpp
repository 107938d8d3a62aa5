// The help bubbles of the attach, list and scanner windows follow the general setting, each window
// opened the way its callers open it.
#include "DocumentsFixture.h"
#include "FAjoutDocStd.h"
#include "FScanDoc.h"
#include "FVisuDocuments.h"
#include "ModalDriver.h"
#include "SaneTest.h"
#include "UClassesParam.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include <functional>

namespace {

// Whether the mouse resting on that control of the window shows its bubble.
bool BulleVisible(QWidget* Fenetre, const QString& Controle)
{
    auto* w = Fenetre->findChild<QWidget*>(Controle);
    EXPECT_NE(w, nullptr) << Controle.toStdString();
    if (w == nullptr)
        return false;
    EXPECT_FALSE(w->toolTip().isEmpty()) << Controle.toStdString();
    QToolTip::hideText();
    QHelpEvent survol(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &survol);
    const bool visible = QToolTip::isVisible() && QToolTip::text() == w->toolTip();
    QToolTip::hideText();
    return visible;
}

struct BullesDocuments : DocumentsFixture {
    TSaneTest sane;
};

} // namespace

TEST_F(BullesDocuments, TheWindowsShowTheirBubblesOnlyWhenTheSettingSaysSo)
{
    const struct {
        const char* fenetre;
        const char* controle;
        std::function<void()> ouvrir;
    } cas[] = {
        {"attach", "BtnAjoutDoc", [] { RattacherDocument(nullptr, ClientDupont()); }},
        {"list", "BtnFirst", [] { VisualiserDocuments(nullptr, ClientDupont()); }},
        {"scanner", "BtnAjoutType", [] { NumeriserDocument(nullptr, ClientDupont()); }},
    };
    for (const auto& c : cas) {
        for (const bool bulles : {false, true}) {
            SCOPED_TRACE(std::string(c.fenetre) + (bulles ? " on" : " off"));
            ParamGeneraux->SetAppBulleAide(bulles);
            bool vue = !bulles;
            OnNextModal([&](QWidget* f) {
                // The scanner's and the list's controls wait for a scanner or a row.
                f->findChild<QWidget*>(QString::fromLatin1(c.controle))->setEnabled(true);
                vue = BulleVisible(f, QString::fromLatin1(c.controle));
                f->close();
            });
            c.ouvrir();
            ExpectModalStepsDone();
            EXPECT_EQ(vue, bulles);
        }
    }
}
