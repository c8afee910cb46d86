create global temporary table orx$alert_log (
  line  int primary key,
  text  varchar2(4000)
) on commit preserve rows
/
create or replace package ORX$Alert as
  l_background_dump_dest varchar2(2000);
  l_filename             varchar2(255);
  l_last                 number := 1;
  l_bfile                bfile;
  function refresh_alert return number;
  function Init( pi_dir in varchar2, pi_file in varchar2 ) return number;
end ORX$Alert;
/
create or replace package body ORX$Alert as

  -- Bytes of the files the log was before it was rotated or cut: line numbers and the position
  -- returned keep growing for the whole session, so rows not yet mailed are never overtaken.
  l_read_before number := 0;

  -- l_last is the byte of the file that the next line starts at.
  function Init( pi_dir in varchar2, pi_file in varchar2 ) return number is
  begin
    l_background_dump_dest := pi_dir;
    l_filename := pi_file;
    execute immediate 'create or replace directory x$alert_log$x as '''
                      || replace( l_background_dump_dest, '''', '''''' ) || '''';
    delete from orx$alert_log;
    commit;
    l_bfile := bfilename( 'X$ALERT_LOG$X', l_filename );
    dbms_lob.fileopen( l_bfile );
    l_read_before := 0;
    l_last := dbms_lob.getlength( l_bfile ) + 1;
    return 1;
  exception
    when others then
      return 0;
  end;

  function refresh_alert return number is
    l_end   number;
    l_pos   number;
    l_line  number;
  begin
    l_end := dbms_lob.getlength( l_bfile );
    if dbms_lob.fileisopen( l_bfile ) = 0 then
      dbms_lob.fileopen( l_bfile );
    end if;
    -- shorter than what was read: a new file took the log's name, read it from its first byte
    if l_end < l_last - 1 then
      l_read_before := l_read_before + l_last - 1;
      l_last := 1;
    end if;
    l_line := l_read_before + l_last;
    loop
      l_pos := dbms_lob.instr( l_bfile, '0A', l_last, 1 );
      -- lines completed after the call began wait for the next call, so a busy writer cannot keep it going
      exit when nvl( l_pos, 0 ) = 0 or l_pos > l_end;
      -- a line longer than the column is kept cut rather than blocking every line after it
      insert into orx$alert_log ( line, text )
        values ( l_line, utl_raw.cast_to_varchar2( dbms_lob.substr( l_bfile, least( l_pos - l_last + 1, 4000 ), l_last ) ) );
      l_line := l_line + 1;
      l_last := l_pos + 1;
      commit;
    end loop;
    dbms_lob.fileclose( l_bfile );
    return l_read_before + l_last;
  exception
    when others then
      return l_read_before + l_last;
  end;

end ORX$Alert;
/
