-- Tables of the shell.

-- Users. Clave holds a salted password hash, never the password.
CREATE TABLE CLAVES (
    Usuario    TEXT(8)   COLLATE NOCASE NOT NULL PRIMARY KEY,
    Clave      TEXT(120) COLLATE NOCASE,
    Tipo       SHORT,
    Disponible SHORT
);

-- The menu of modules, reloaded from the menu file at every start. Every
-- lookup goes by Item, so a file that names an Item twice is refused.
CREATE TABLE MENU (
    Item           TEXT(4)   COLLATE NOCASE NOT NULL PRIMARY KEY,
    Nombre         TEXT(50)  COLLATE NOCASE,
    Identificador  TEXT(50)  COLLATE NOCASE,
    Programa       TEXT(255) COLLATE NOCASE,
    Parametros     TEXT(255) COLLATE NOCASE,
    Toolbar        SHORT,
    Picture        TEXT(50)  COLLATE NOCASE,
    MsgToolbar     TEXT(255) COLLATE NOCASE,
    MsgToolbarLong TEXT(255) COLLATE NOCASE
);

-- The numbered message texts of the suite.
CREATE TABLE ERROR (
    CodError  TEXT(4)   COLLATE NOCASE NOT NULL PRIMARY KEY,
    DescError TEXT(255) COLLATE NOCASE
);
