-- The units, unit types and fieldbus sensor types of the look-up database, copied from the
-- temporary tables of units/units.sql, each in revision 0. A unit relates to its unit type, a unit
-- type to its units and a fieldbus sensor type to the unit types its instruments use.

INSERT INTO base_tblData (DataNameCode, DataName, DataTypeCode) VALUES
  (28, 'FBUnit', 3), (29, 'Multiply', 1), (30, 'Divide', 1), (31, 'Offset', 1), (32, 'BaseUnit', 3);

INSERT INTO base_tblComp (CompTypeCode, CompCode, CompName)
  SELECT 500, code, name FROM unit
  UNION ALL SELECT 510, code, name FROM unit_type
  UNION ALL SELECT 520, code, name FROM fb_sensor_type;
INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName)
  SELECT CompTypeCode, CompCode, 0, 'First issue' FROM base_tblComp WHERE CompTypeCode IN (500, 510, 520);

-- Numbers are stored as text with "." and up to 17 significant digits, so each reads back exactly.
INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue)
  SELECT 500, code, 0, 28, 0, fb_unit FROM unit
  UNION ALL SELECT 500, code, 0, 29, 0, printf('%!.17g', multiply) FROM unit
  UNION ALL SELECT 500, code, 0, 30, 0, printf('%!.17g', divide) FROM unit
  UNION ALL SELECT 500, code, 0, 31, 0, printf('%!.17g', offset) FROM unit
  -- The name of a type's base unit, its first unit; a related component is read with its data.
  UNION ALL SELECT 510, t.code, 0, 32, 0, (SELECT name FROM unit WHERE type = t.code ORDER BY code LIMIT 1)
  FROM unit_type t;

INSERT INTO comp_tblRelationType (CompTypeCode1, RelationTypeIndex, CompTypeCode2, CompTypeCode3, RelationTypeCode) VALUES
  (500, 0, 510, NULL, 102), (510, 0, 500, NULL, 102), (520, 0, 510, NULL, 102);
INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, CompRevCode2)
  SELECT 500, code, 0, 510, type, 0 FROM unit
  UNION ALL SELECT 510, type, 0, 500, code, 0 FROM unit
  UNION ALL SELECT 520, sensor_type, 0, 510, code, 0 FROM unit_type WHERE sensor_type IS NOT NULL;
