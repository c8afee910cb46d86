--| The statements that used the most CPU in the interval (top 25): CPU seconds, executions, CPU seconds
--| per execution and the share of the CPU used by all sessions of the instance, beside elapsed seconds.
--| When CPU time is close to elapsed time the statement is CPU bound, usually from too many buffer gets
--| or parses; tune these first on a CPU-starved host.
select *
  from (select s.sql_id,
               s.cpu / 1000000 "CPU Time (s)",
               s.executions "Executions",
               decode(s.executions, 0, 0, s.cpu / s.executions / 1000000) "CPU Time / Exec (s)",
               -- The instance's CPU is counted in centiseconds, the statement's in microseconds.
               decode(d.total_cpu, 0, 0, 100 * s.cpu / (d.total_cpu * 10000)) "Percent of Total CPU Time",
               s.elapsed / 1000000 "Elapsed Time (s)",
               'Module: ' || s.module "SQL Module",
               nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
          from (select sql_id,
                       sum(cpu_time_delta) cpu,
                       sum(executions_delta) executions,
                       sum(elapsed_time_delta) elapsed,
                       max(module) module
                  from dba_hist_sqlstat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by sql_id) s,
               dba_hist_sqltext t,
               (select {pkg}.getTcpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total_cpu from dual) d
         where s.cpu > 0
           and t.dbid (+) = :pDbId
           and t.sql_id (+) = s.sql_id
         order by s.cpu desc, s.sql_id)
 where rownum <= 25
