REM Creates the Orrery repository owner. The viewer replaces the markers with the values entered.
drop user &orx_user cascade;
create user &orx_user identified by &orx_pwd default tablespace &orx_dflt_tbsp temporary tablespace &orx_temp_tbsp;
grant create session, create table, create view, create sequence, create procedure to &orx_user;
grant unlimited tablespace to &orx_user;
