// The menu file loaded into MENU, and the menus and toolbar built from it.

#include "ShellPrueba.h"

#include <QMenu>
#include <QToolBar>

namespace {

// The header line; a file holding only this line loads no rows.
const QString Cabecera = QStringLiteral("[Menu]");

class ShellTablaMenu : public ShellPrueba {
protected:
    // The prepared installation provides the MENU table and the menu file at contexto.RutaMenu.
    ShellTablaMenu() { instalacion.prepare(contexto); }

    // Item and Toolbar of every MENU row, in Item order.
    QStringList Filas()
    {
        // Rows as "Item:Toolbar" in Item order, so a load's result can be compared as plain text.
        QStringList filas;
        db::Recordset menu = contexto.Conexion.query(QStringLiteral("SELECT Item, Toolbar FROM MENU ORDER BY Item"));
        for (; !menu.eof(); menu.moveNext())
            filas << menu.text(QStringLiteral("Item")) + QLatin1Char(':') + menu.text(QStringLiteral("Toolbar"));
        return filas;
    }

    // The number of the failure that stops the load, 0 when it loads.
    int Falla_Al_Cargar()
    {
        // Both kinds of failure are reduced to their number, and zero means the load finished. Any
        // other exception leaves the test.
        try {
            Main000::Carga_TablaMenu(contexto);
            return 0;
        } catch (const Main000::Falla& falla) {
            return falla.Numero();
        } catch (const db::DbError& error) {
            return error.number();
        }
    }
};

// The line format is
// Item=Nombre|Identificador|Programa|Parametros|Toolbar|Picture|MsgToolbar|MsgToolbarLong|. Only
// the first equals sign splits off the Item, so "A=B" stays the name. Fields keep their blanks, as
// " Morvane " shows, and text after the last bar is dropped.
TEST_F(ShellTablaMenu, ALineBecomesARowWithItsFieldsAsTheyStand)
{
    Escribe_Menu({Cabecera, QStringLiteral("0101=Declarante|ID|Rostiv|p||a.bmp|tip|long|"),
                  QStringLiteral("0102=A=B|| Morvane |||B.BMP|Envíos|| lo que sigue no cuenta")});
    ASSERT_EQ(Falla_Al_Cargar(), 0);

    db::Recordset menu = contexto.Conexion.query(QStringLiteral("SELECT * FROM MENU ORDER BY Item"));
    ASSERT_EQ(menu.recordCount(), 2);
    EXPECT_EQ(menu.text(QStringLiteral("Item")), QStringLiteral("0101"));
    EXPECT_EQ(menu.text(QStringLiteral("Nombre")), QStringLiteral("Declarante"));
    EXPECT_EQ(menu.text(QStringLiteral("Identificador")), QStringLiteral("ID"));
    EXPECT_EQ(menu.text(QStringLiteral("Programa")), QStringLiteral("Rostiv"));
    EXPECT_EQ(menu.text(QStringLiteral("Parametros")), QStringLiteral("p"));
    // An empty Toolbar field is stored as zero, not as Null.
    EXPECT_EQ(menu.value(QStringLiteral("Toolbar")).toInt(), 0);
    EXPECT_FALSE(menu.value(QStringLiteral("Toolbar")).isNull());
    EXPECT_EQ(menu.text(QStringLiteral("Picture")), QStringLiteral("a.bmp"));
    EXPECT_EQ(menu.text(QStringLiteral("MsgToolbar")), QStringLiteral("tip"));
    EXPECT_EQ(menu.text(QStringLiteral("MsgToolbarLong")), QStringLiteral("long"));
    menu.moveNext();
    EXPECT_EQ(menu.text(QStringLiteral("Nombre")), QStringLiteral("A=B"));
    EXPECT_EQ(menu.text(QStringLiteral("Programa")), QStringLiteral(" Morvane "));
    EXPECT_EQ(menu.text(QStringLiteral("MsgToolbar")), QStringLiteral("Envíos"));
    // An empty last field comes back as an empty text.
    EXPECT_EQ(menu.text(QStringLiteral("MsgToolbarLong")), QString());
}

struct CasoMenu {
    const char* nombre;
    QStringList lineas;
    // The number is compared with what Falla_Al_Cargar returns.
    int falla;            // the number that stops the load, 0 for none
    QStringList filas;    // Item:Toolbar after a load
};

class ShellCargaMenu : public ShellTablaMenu, public ::testing::WithParamInterface<CasoMenu> {};

TEST_P(ShellCargaMenu, LoadsOrStops)
{
    // A row from an earlier start, which the load replaces (or keeps, when it stops).
    contexto.Conexion.execute(QStringLiteral("INSERT INTO MENU (Item, Nombre, Toolbar) VALUES ('0909', 'viejo', 0)"));
    Escribe_Menu(GetParam().lineas);
    EXPECT_EQ(Falla_Al_Cargar(), GetParam().falla);
    // After a failure MENU must still hold only the old row, so a failing load changes nothing.
    // After a success only the file's rows remain.
    EXPECT_EQ(Filas(), GetParam().falla == 0 ? GetParam().filas : QStringList{QStringLiteral("0909:0")});
}

// The %1 slot fills the Toolbar field, and an empty argument leaves it empty, which loads as zero.
const QString Linea = QStringLiteral("=x|id|prog||%1|p.bmp|tip|long|");

// A blank second line gives no rows even when data follows it, and a blank line later ends the
// data there. An empty file fails with 62. A missing equals sign or final bar fails with 5, and a
// Toolbar that is not a number fails with 13. A five-character Item fails with 3163 and a repeated
// Item with 3022. Each case's nombre becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellCargaMenu,
    ::testing::Values(
        CasoMenu{"OnlyTheHeader", {Cabecera}, 0, {}},
        CasoMenu{"BlankSecondLine", {Cabecera, QStringLiteral("   "), QStringLiteral("0101") + Linea.arg(QString())}, 0, {}},
        CasoMenu{"BlankLineEndsTheData",
                 {Cabecera, QStringLiteral("0101") + Linea.arg(QString()), QString(), QStringLiteral("0102") + Linea.arg(1)},
                 0,
                 {QStringLiteral("0101:0")}},
        CasoMenu{"ToolbarNumbers",
                 {Cabecera, QStringLiteral("0101") + Linea.arg(1), QStringLiteral("0102") + Linea.arg(2),
                  QStringLiteral("0103") + Linea.arg(QString())},
                 0,
                 {QStringLiteral("0101:1"), QStringLiteral("0102:2"), QStringLiteral("0103:0")}},
        CasoMenu{"ZeroBytes", {}, 62, {}},
        CasoMenu{"NoEqualsSign", {Cabecera, QStringLiteral("0101x|id|prog||1|p.bmp|tip|long|")}, 5, {}},
        CasoMenu{"LastBarMissing", {Cabecera, QStringLiteral("0101=x|id|prog||1|p.bmp|tip|long")}, 5, {}},
        CasoMenu{"ToolbarNotANumber", {Cabecera, QStringLiteral("0101") + Linea.arg(QStringLiteral("si"))}, 13, {}},
        CasoMenu{"ItemTooLong", {Cabecera, QStringLiteral("01011") + Linea.arg(1)}, 3163, {}},
        CasoMenu{"ItemTwice", {Cabecera, QStringLiteral("0101") + Linea.arg(1), QStringLiteral("0101") + Linea.arg(0)},
                 3022, {}}),
    [](const ::testing::TestParamInfo<CasoMenu>& caso) { return std::string(caso.param.nombre); });

TEST_F(ShellTablaMenu, AMissingMenuFileStopsTheLoad)
{
    // Without the menu file the load fails with 53.
    QFile::remove(contexto.RutaMenu);
    EXPECT_EQ(Falla_Al_Cargar(), 53);
}

class ShellMenus : public ShellPrueba {
protected:
    ShellMenus() { instalacion.prepare(contexto); }

    // A new main window whose CargaMenu reads the file into MENU and builds the menus and toolbar
    // from it.
    void Construye()
    {
        principal = std::make_unique<MDIMain>(contexto);
        principal->CargaMenu();
    }

    // The toolbar's action names in order, separators included.
    QStringList Barra() const
    {
        QStringList nombres;
        for (const QAction* accion : principal->findChild<QToolBar*>(QStringLiteral("tbToolbar"))->actions())
            nombres << accion->objectName();
        return nombres;
    }

    QStringList Entradas(const QString& menu) const
    {
        QStringList titulos;
        for (const QAction* accion : principal->findChild<QMenu*>(menu)->actions())
            titulos << accion->text();
        return titulos;
    }
};

// Items of group 01 fill mnuRegis00 slots in Item order. An item whose program file is missing is
// shown disabled, while slot 3 onward stays hidden except the separator at 4 and Salir at 15. Each
// action's data carries its Item. Toolbar buttons are named D plus the Item; 0102 has a Toolbar
// flag but its picture file is missing, and it gets no button.
TEST_F(ShellMenus, BuildsTheModuleMenusAndTheToolbarFromTheTable)
{
    Escribe_Programa(QStringLiteral("prog1"), QStringLiteral("exit 0"));
    Escribe_Menu({Cabecera,
                  QStringLiteral("0101=&Declarante|ID|prog1||1|DECLARA.BMP|Declarantes|x|"),
                  QStringLiteral("0102=Sin programa|ID|noexiste||1|NOEXISTE.BMP|Nada|x|"),
                  QStringLiteral("0103=Tercero|ID| prog1||0|DECLARA.BMP|Tercero|x|"),
                  QStringLiteral("0202=0463 Segunda|ID|prog1||1|F0463.BMP|Formulario 0463 con una descripción más larga que cuarenta|x|"),
                  QStringLiteral("0201=0463 Primera|ID|prog1||0|||x|"),
                  QStringLiteral("0203=0855 Otra|ID|prog1||1|HESTRAL.BMP|Otra|x|"),
                  QStringLiteral("0204=3 Algo|ID|prog1||1|HESTRAL.BMP|Algo|x|"),
                  QStringLiteral("0205=-|ID|prog1||1|HESTRAL.BMP|Raya|x|"),
                  QStringLiteral("0206=0100 Antes|ID|prog1||0|||x|"),
                  QStringLiteral("0301=&Envíos|ID|prog1||1|ENVIOS.BMP|Envíos|x|")});
    Construye();

    EXPECT_EQ(Control(QStringLiteral("mnuRegis00_0"))->text(), QStringLiteral("&Declarante"));
    EXPECT_TRUE(Control(QStringLiteral("mnuRegis00_0"))->isEnabled());
    EXPECT_EQ(Control(QStringLiteral("mnuRegis00_0"))->data().toString(), QStringLiteral("0101"));
    EXPECT_FALSE(Control(QStringLiteral("mnuRegis00_1"))->isSeparator());
    EXPECT_FALSE(Control(QStringLiteral("mnuRegis00_1"))->isEnabled());
    // A program name with a leading blank names no file.
    EXPECT_FALSE(Control(QStringLiteral("mnuRegis00_2"))->isEnabled());
    EXPECT_FALSE(Control(QStringLiteral("mnuRegis00_3"))->isVisible());
    EXPECT_TRUE(Control(QStringLiteral("mnuRegis00_4"))->isSeparator());
    EXPECT_TRUE(Control(QStringLiteral("mnuRegis00_4"))->isVisible());
    for (int i = 5; i < 15; ++i)
        EXPECT_FALSE(Control(QStringLiteral("mnuRegis00_%1").arg(i))->isVisible()) << i;
    EXPECT_EQ(Control(QStringLiteral("mnuRegis00_15"))->text(), QStringLiteral("&Salir"));

    // The expected order here differs from Item order: 0206 comes first and 0202 before 0201.
    EXPECT_EQ(Entradas(QStringLiteral("mnuDeclarD00")),
              (QStringList{QStringLiteral("0100 Antes"), QStringLiteral("0463 Segunda"), QStringLiteral("0463 Primera")}));
    EXPECT_EQ(Control(QStringLiteral("mnuDeclarD00_2"))->data().toString(), QStringLiteral("0201"));
    EXPECT_EQ(Entradas(QStringLiteral("mnuMedia00")), QStringList{QStringLiteral("&Envíos")});

    EXPECT_EQ(Barra(), (QStringList{QStringLiteral("D0101"), QStringLiteral("D0115"), QStringLiteral("D0001"),
                                    QStringLiteral("D0202"), QStringLiteral("D0002"), QStringLiteral("D0301"),
                                    QStringLiteral("D0003"), QStringLiteral("D0401"), QStringLiteral("D0404"),
                                    QStringLiteral("D0406"), QStringLiteral("D0407"), QStringLiteral("D0004"),
                                    QStringLiteral("D0501"), QStringLiteral("D0502")}));
    // The long MsgToolbar comes back cut to the 39 characters shown.
    EXPECT_EQ(Control(QStringLiteral("D0202"))->toolTip(), QStringLiteral("Formulario 0463 con una descripción más"));
    EXPECT_EQ(Control(QStringLiteral("D0202"))->data().toString(), QStringLiteral("0202"));
    EXPECT_EQ(Control(QStringLiteral("D0115"))->toolTip(), QStringLiteral("Salir del Sistema"));
    EXPECT_FALSE(Control(QStringLiteral("D0101"))->icon().isNull());
}

// With no rows, slots 1, 4 and 15 stay visible, and the group 02 menu keeps one visible entry with
// no text. The toolbar keeps its seven fixed buttons (D0115, D0401, D0404, D0406, D0407, D0501,
// D0502) and the four separators D0001 to D0004.
TEST_F(ShellMenus, AnEmptyTableLeavesTheFixedPartsOnly)
{
    Escribe_Menu({Cabecera});
    Construye();

    QStringList visibles;
    for (int i = 0; i <= 15; ++i) {
        if (Control(QStringLiteral("mnuRegis00_%1").arg(i))->isVisible())
            visibles << QString::number(i);
    }
    EXPECT_EQ(visibles, (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("15")}));
    EXPECT_EQ(Entradas(QStringLiteral("mnuDeclarD00")), QStringList{QString()});
    EXPECT_TRUE(Control(QStringLiteral("mnuDeclarD00_0"))->isVisible());
    EXPECT_EQ(Barra().size(), 7 + 4);
}

TEST_F(ShellMenus, WithoutPicturesTheToolbarHoldsItsSeparatorsOnly)
{
    // Without the pictures folder even the fixed buttons vanish, so every button needs its picture
    // file.
    QDir(contexto.RutaImagenes).removeRecursively();
    Construye();
    EXPECT_EQ(Barra(), (QStringList{QStringLiteral("D0001"), QStringLiteral("D0002"), QStringLiteral("D0003"),
                                    QStringLiteral("D0004")}));
}

TEST_F(ShellMenus, TheDeliveredMenuOffersTheFourModules)
{
    Construye();
    db::Recordset menu = contexto.Conexion.query(QStringLiteral("SELECT Programa FROM MENU ORDER BY Item"));
    QStringList programas;
    for (; !menu.eof(); menu.moveNext())
        programas << menu.text(QStringLiteral("Programa"));
    EXPECT_EQ(programas, (QStringList{QStringLiteral("Rostiv"), QStringLiteral("Morvane"), QStringLiteral("Tamblin"),
                                      QStringLiteral("Pakrun")}));
    // Four module buttons, seven fixed buttons and four separators.
    EXPECT_EQ(Barra().size(), 4 + 7 + 4);
    for (const char* boton : {"D0101", "D0102", "D0201", "D0301"})
        EXPECT_FALSE(Control(QString::fromLatin1(boton))->icon().isNull()) << boton;
    EXPECT_EQ(Control(QStringLiteral("mnuRegis00_1"))->text(), QStringLiteral("&Hestral"));
    EXPECT_EQ(Entradas(QStringLiteral("mnuMedia00")), QStringList{QStringLiteral("&Administrador de Envíos")});
}

TEST_F(ShellMenus, AnItemThatTakesAFixedKeyStopsTheBuilding)
{
    // Item 0115 takes the name that the fixed Salir slot and button already use.
    Escribe_Menu({Cabecera, QStringLiteral("0115=Choca|ID|prog||1|HESTRAL.BMP|Choca|x|")});
    principal = std::make_unique<MDIMain>(contexto);
    // Building must fail with 35602, and returning normally is a test failure.
    try {
        principal->CargaMenu();
        ADD_FAILURE() << "no failure";
    } catch (const Main000::Falla& falla) {
        EXPECT_EQ(falla.Numero(), 35602);
    }
}

TEST_F(ShellMenus, OnlyAnAdministratorGetsPastTheUserAdministrationCheck)
{
    // The default active user passes the check with no box; after switching to CONTA1 the same
    // command shows message 38 as a critical box.
    Agrega_Usuario(QStringLiteral("CONTA1"), QStringLiteral("CLAVE2"));
    Construye();
    Control(QStringLiteral("mnuUtil00_2"))->trigger();
    EXPECT_TRUE(respuestas.boxes().isEmpty());

    contexto.UsuarioActivo = QStringLiteral("CONTA1");
    Control(QStringLiteral("mnuUtil00_2"))->trigger();
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, Mensaje(38));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Administracion de Usuarios"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
}

} // namespace
