-- The units, unit types and fieldbus sensor types of the standards database, copied from the
-- temporary tables of units/units.sql. Each component has one revision; its name is also its
-- data item "sName".

INSERT INTO base_tblComponentType (CompTypeCode, CompTypeName, CompTypeDescription, CompTypeVersion, CompTypeDate, DIVCode) VALUES
  (500, 'Unit3', 'Measuring units', '3.0', '2021-01-12', 10),
  (510, 'UnitType', 'Kinds of measured quantity', '3.0', '2021-01-12', 10),
  (520, 'FBSensorType', 'Sensor types of the instruments on the fieldbus', '3.0', '2021-01-12', 10);

INSERT INTO base_tblComponent (CompTypeCode, CompCode, CompName, CompActual, CompDescription)
  SELECT 500, code, name, 1, NULL FROM unit
  UNION ALL SELECT 510, code, name, 1, NULL FROM unit_type
  UNION ALL SELECT 520, code, name, 1, NULL FROM fb_sensor_type;
INSERT INTO base_tblCompHist (CompTypeCode, CompCode, CompHistIndex, CompHistEditedBy, CompHistEditedOn, CompHistDescription)
  SELECT CompTypeCode, CompCode, 0, 'mervane', '2021-01-12 00:00:00', 'First issue'
  FROM base_tblComponent WHERE CompTypeCode IN (500, 510, 520);

INSERT INTO comp_tblStringType (CompTypeCode, StringTypeCode, StringTypeName, StringTypeDescription, StringTypeLength) VALUES
  (500, 1, 'Name', 'Name shown to users', 30), (500, 2, 'FBUnit', 'Unit text on the fieldbus', 20),
  (510, 1, 'Name', 'Name shown to users', 30), (520, 1, 'Name', 'Name shown to users', 40);
INSERT INTO comp_tblString (CompTypeCode, CompCode, CompHistIndex, StringTypeCode, StringValue)
  SELECT 500, code, 0, 1, name FROM unit
  UNION ALL SELECT 500, code, 0, 2, fb_unit FROM unit
  UNION ALL SELECT 510, code, 0, 1, name FROM unit_type
  UNION ALL SELECT 520, code, 0, 1, name FROM fb_sensor_type;

INSERT INTO comp_tblDoubleType (CompTypeCode, DoubleTypeCode, DoubleTypeName, DoubleTypeDescription) VALUES
  (500, 1, 'Multiply', 'Factor to the base unit of the unit type'),
  (500, 2, 'Divide', 'Divisor to the base unit of the unit type'),
  (500, 3, 'Offset', 'Offset to the base unit of the unit type, added last');
INSERT INTO comp_tblDouble (CompTypeCode, CompCode, CompHistIndex, DoubleTypeCode, DoubleValue, DoubleExponent)
  SELECT 500, code, 0, 1, multiply, 0 FROM unit
  UNION ALL SELECT 500, code, 0, 2, divide, 0 FROM unit
  UNION ALL SELECT 500, code, 0, 3, offset, 0 FROM unit;
