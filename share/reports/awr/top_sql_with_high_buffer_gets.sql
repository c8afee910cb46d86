--| The statements that read the most blocks from the buffer cache in the interval (top 25): buffer gets,
--| executions, gets per execution and the share of all session logical reads of the instance, with their
--| CPU and elapsed seconds. Many gets per execution usually means a poor access path; many executions
--| with few gets each points at the application calling the statement too often.
select *
  from (select s.sql_id,
               s.buffer_gets "Buffer Gets",
               s.executions "Executions",
               decode(s.executions, 0, 0, s.buffer_gets / s.executions) "Gets per Exec",
               decode(d.total_gets, 0, 0, 100 * s.buffer_gets / d.total_gets) "Percent of Total Gets",
               s.cpu / 1000000 "CPU Time (s)",
               s.elapsed / 1000000 "Elapsed Time (s)",
               'Module: ' || s.module "SQL Module",
               nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
          from (select sql_id,
                       sum(buffer_gets_delta) buffer_gets,
                       sum(executions_delta) executions,
                       sum(cpu_time_delta) cpu,
                       sum(elapsed_time_delta) elapsed,
                       max(module) module
                  from dba_hist_sqlstat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by sql_id) s,
               dba_hist_sqltext t,
               (select {pkg}.getGets(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total_gets from dual) d
         where s.buffer_gets > 0
           and t.dbid (+) = :pDbId
           and t.sql_id (+) = s.sql_id
         order by s.buffer_gets desc, s.sql_id)
 where rownum <= 25
