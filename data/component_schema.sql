-- The component database, in the model and in the standards database: versioned components of
-- several component types, each revision with named data items of five kinds (Double, Number,
-- String, Boolean, Date), one type table and one value table per kind.
-- Names and texts compare without case; Booleans are 1 or 0; dates are ISO 8601 text.

CREATE TABLE _Info (
  Field TEXT COLLATE NOCASE PRIMARY KEY,
  Text TEXT COLLATE NOCASE,
  DateFormat TEXT
);

CREATE TABLE base_tblDIV (
  DIVCode INTEGER PRIMARY KEY,
  DIVName TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE base_tblComponentType (
  CompTypeCode INTEGER PRIMARY KEY,
  CompTypeName TEXT COLLATE NOCASE NOT NULL UNIQUE,
  CompTypeDescription TEXT COLLATE NOCASE,
  CompTypeVersion TEXT,
  CompTypeDate DATE,
  DIVCode INTEGER NOT NULL REFERENCES base_tblDIV (DIVCode)
);

CREATE TABLE base_tblComponent (
  CompTypeCode INTEGER NOT NULL REFERENCES base_tblComponentType (CompTypeCode),
  CompCode INTEGER NOT NULL,
  CompName TEXT COLLATE NOCASE NOT NULL,
  CompActual BOOLEAN NOT NULL DEFAULT 1,
  CompDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, CompCode)
);

CREATE TABLE base_tblCompHist (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompHistIndex INTEGER NOT NULL,
  CompHistEditedBy TEXT COLLATE NOCASE,
  CompHistEditedOn DATETIME NOT NULL,
  CompHistDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, CompCode, CompHistIndex),
  FOREIGN KEY (CompTypeCode, CompCode) REFERENCES base_tblComponent (CompTypeCode, CompCode)
);

CREATE TABLE comp_tblDoubleType (
  CompTypeCode INTEGER NOT NULL,
  DoubleTypeCode INTEGER NOT NULL,
  DoubleTypeName TEXT COLLATE NOCASE NOT NULL,
  DoubleTypeDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, DoubleTypeCode)
);

CREATE TABLE comp_tblDouble (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompHistIndex INTEGER NOT NULL,
  DoubleTypeCode INTEGER NOT NULL,
  DoubleValue DOUBLE,
  DoubleExponent INTEGER,
  PRIMARY KEY (CompTypeCode, CompCode, CompHistIndex, DoubleTypeCode)
);

CREATE TABLE comp_tblNumberType (
  CompTypeCode INTEGER NOT NULL,
  NumberTypeCode INTEGER NOT NULL,
  NumberTypeName TEXT COLLATE NOCASE NOT NULL,
  NumberTypeDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, NumberTypeCode)
);

CREATE TABLE comp_tblNumber (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompHistIndex INTEGER NOT NULL,
  NumberTypeCode INTEGER NOT NULL,
  NumberValue INTEGER,
  PRIMARY KEY (CompTypeCode, CompCode, CompHistIndex, NumberTypeCode)
);

CREATE TABLE comp_tblStringType (
  CompTypeCode INTEGER NOT NULL,
  StringTypeCode INTEGER NOT NULL,
  StringTypeName TEXT COLLATE NOCASE NOT NULL,
  StringTypeDescription TEXT COLLATE NOCASE,
  StringTypeLength INTEGER,
  PRIMARY KEY (CompTypeCode, StringTypeCode)
);

CREATE TABLE comp_tblString (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompHistIndex INTEGER NOT NULL,
  StringTypeCode INTEGER NOT NULL,
  StringValue TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, CompCode, CompHistIndex, StringTypeCode)
);

CREATE TABLE comp_tblBooleanType (
  CompTypeCode INTEGER NOT NULL,
  BooleanTypeCode INTEGER NOT NULL,
  BooleanTypeName TEXT COLLATE NOCASE NOT NULL,
  BooleanTypeDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, BooleanTypeCode)
);

CREATE TABLE comp_tblBoolean (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompHistIndex INTEGER NOT NULL,
  BooleanTypeCode INTEGER NOT NULL,
  BooleanValue BOOLEAN,
  PRIMARY KEY (CompTypeCode, CompCode, CompHistIndex, BooleanTypeCode)
);

CREATE TABLE comp_tblDateType (
  CompTypeCode INTEGER NOT NULL,
  DateTypeCode INTEGER NOT NULL,
  DateTypeName TEXT COLLATE NOCASE NOT NULL,
  DateTypeDescription TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, DateTypeCode)
);

CREATE TABLE comp_tblDate (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompHistIndex INTEGER NOT NULL,
  DateTypeCode INTEGER NOT NULL,
  DateValue DATETIME,
  PRIMARY KEY (CompTypeCode, CompCode, CompHistIndex, DateTypeCode)
);
