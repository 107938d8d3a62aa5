// The SIRET help box: opened through the shared helper, closed by "OK" or Escape, gone afterwards.
#include "FAideSIRET.h"

#include "HtmlLabel.h"
#include "ModalDriver.h"
#include "UStdCom1Fiche.h"

#include <gtest/gtest.h>

TEST(AideSIRET, OkOrEscapeClosesAndReleasesTheBox)
{
    for (const bool echap : {false, true}) {
        OnNextModal([echap](QWidget* fenetre) {
            auto* aide = static_cast<TFrmAideSIRET*>(fenetre);
            EXPECT_EQ(aide->windowTitle(), QStringLiteral("SIRET"));
            EXPECT_TRUE(aide->LblAide->Html().contains(QStringLiteral("<B>Je ne possède pas encore de N° de SIRET ?</B>")));
            if (echap)
                PressKey(fenetre, Qt::Key_Escape);
            else
                ClickButton(fenetre, QStringLiteral("BtnOK"));
        });
        CreerFicheSelect(FrmAideSIRET);
        EXPECT_EQ(FrmAideSIRET, nullptr);
    }
}
