-- The relations database: two-level relations between components of the model and standards
-- databases. A parent row has no RelParentCode; each child row points at its parent row.
-- Names compare without case.

CREATE TABLE _Info (
  Field TEXT COLLATE NOCASE PRIMARY KEY,
  Text TEXT COLLATE NOCASE,
  DateFormat TEXT
);

CREATE TABLE base_tblComponentType (
  CompTypeCode INTEGER PRIMARY KEY,
  CompTypeName TEXT COLLATE NOCASE NOT NULL UNIQUE
);

CREATE TABLE base_tblRelation (
  RelationCode INTEGER PRIMARY KEY,
  RelParentCode INTEGER REFERENCES base_tblRelation (RelationCode),
  CompTypeCode INTEGER NOT NULL REFERENCES base_tblComponentType (CompTypeCode),
  CompCode INTEGER,
  CompHistIndex INTEGER
);

CREATE INDEX base_tblRelation_Parent ON base_tblRelation (RelParentCode);
